/*
 * Hands out scene objects in the order they were put back, building one only when none waits. Take
 * on an empty pool calls Grow, whose new object passes through Add like a returned one: Join lists
 * it once among the members and widens the ring, then Enqueue writes it at the tail. The scene
 * owns the objects; the pool keeps plain pointers, and each member points back, so those back
 * pointers are rewritten whenever the pool moves or dies.
 */
#include "platform/core/object_pool.hpp"

#include <algorithm>
#include <cassert>
#include <utility>

namespace updraft {
namespace {
constexpr std::size_t kFirstSlots = 8;
}  // namespace

ObjectPool::ObjectPool(Scene& s, Template f, SceneObject* h) : scene(&s), factory(std::move(f)), holder(h) {
  ring.resize(kFirstSlots);
}

ObjectPool::ObjectPool(ObjectPool&& other) noexcept {
  *this = std::move(other);
}

ObjectPool& ObjectPool::operator=(ObjectPool&& other) noexcept {
  if (this == &other) return *this;
  TellMembers(nullptr);
  scene = other.scene;
  factory = std::move(other.factory);
  holder = other.holder;
  ring = std::move(other.ring);
  members = std::move(other.members);
  head = std::exchange(other.head, 0);
  count = std::exchange(other.count, 0);
  made = std::exchange(other.made, 0);
  // The source's destructor clears the back pointer of whatever it still lists, which would undo
  // the TellMembers call below.
  other.members.clear();
  other.ring.clear();
  TellMembers(this);
  return *this;
}

ObjectPool::~ObjectPool() {
  TellMembers(nullptr);
}

void ObjectPool::TellMembers(ObjectPool* owner) {
  for (SceneObject* o : members) o->pool = owner;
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
  // A coin flying to the counter rides under the camera: it waits under the holder again.
  if (holder && object.Parent() != holder) object.SetParent(holder);
  object.SetActive(false);
  if (Contains(object)) return;
  Join(object);
  Enqueue(object);
}

void ObjectPool::Return(SceneObject& object) {
  if (ObjectPool* pool = object.Pool())
    pool->Add(object);
  else
    object.SetActive(false);
}

void ObjectPool::Join(SceneObject& object) {
  const auto at = std::lower_bound(members.begin(), members.end(), &object);
  if (at != members.end() && *at == &object) return;
  assert((!object.pool || object.pool == this) && "an object belongs to one pool");
  members.insert(at, &object);
  object.pool = this;
  // With 8 slots, a ninth member gives max(9, 16) = 16 slots.
  if (ring.size() < members.size()) Resize(std::max(members.size(), ring.size() * 2));
}

void ObjectPool::Resize(std::size_t slots) {
  std::vector<SceneObject*> bigger(slots);
  // Copies in queue order, undoing the wrap: with head 6 and count 3 of 8, slots 6, 7 and 0 become
  // 0, 1 and 2.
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
  // The object has left the ring by now, so a hook that takes from this pool gets a different one.
  for (const auto& component : o->Components())
    if (Behaviour* b = component->AsBehaviour()) b->OnTakenFromPool();
  return *o;
}

}  // namespace updraft
