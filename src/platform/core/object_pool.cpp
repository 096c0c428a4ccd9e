#include "platform/core/object_pool.hpp"

#include <algorithm>
#include <cassert>

namespace updraft {
namespace {
constexpr std::size_t kFirstSlots = 8;
}  // namespace

ObjectPool::ObjectPool(Scene& s, Template f, SceneObject* h) : scene(&s), factory(std::move(f)), holder(h) {
  ring.resize(kFirstSlots);
}

void ObjectPool::Grow() {
  assert(scene && factory && "pool used before it was set up");
  SceneObject& o = scene->Instantiate(factory, holder);
  ++made;
  Add(o);
}

bool ObjectPool::Contains(const SceneObject& object) const {
  for (std::size_t i = 0; i < count; ++i)
    if (ring[(head + i) % ring.size()] == &object) return true;
  return false;
}

void ObjectPool::Add(SceneObject& object) {
  object.SetActive(false);
  if (Contains(object)) return;
  Join(object);
  Enqueue(object);
}

void ObjectPool::Join(const SceneObject& object) {
  const auto at = std::lower_bound(members.begin(), members.end(), &object);
  if (at != members.end() && *at == &object) return;
  members.insert(at, &object);
  if (ring.size() < members.size()) Resize(std::max(members.size(), ring.size() * 2));
}

void ObjectPool::Resize(std::size_t slots) {
  std::vector<SceneObject*> bigger(slots);
  for (std::size_t i = 0; i < count; ++i) bigger[i] = ring[(head + i) % ring.size()];
  ring.swap(bigger);
  head = 0;
}

void ObjectPool::Enqueue(SceneObject& object) {
  if (ring.empty()) ring.resize(kFirstSlots);
  if (count == ring.size()) Resize(ring.size() * 2);  // not reached: Join made room
  ring[(head + count) % ring.size()] = &object;
  ++count;
}

SceneObject& ObjectPool::Take() {
  if (count == 0) Grow();
  SceneObject* o = ring[head];
  head = (head + 1) % ring.size();
  --count;
  return *o;
}

}  // namespace updraft
