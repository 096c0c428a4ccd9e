#include "platform/core/object_pool.hpp"

#include <cassert>

namespace updraft {

ObjectPool::ObjectPool(Scene& s, Template f, SceneObject* h) : scene(&s), factory(std::move(f)), holder(h) {
  ring.resize(8);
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
  Enqueue(object);
}

void ObjectPool::Enqueue(SceneObject& object) {
  if (ring.empty()) ring.resize(8);
  if (count == ring.size()) {
    std::vector<SceneObject*> bigger(ring.size() * 2);
    for (std::size_t i = 0; i < count; ++i) bigger[i] = ring[(head + i) % ring.size()];
    ring.swap(bigger);
    head = 0;
  }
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
