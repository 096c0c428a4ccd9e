#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/scene.hpp"

namespace updraft {

// A first-in first-out queue of inactive objects made from one template under one holder.
// Taking from an empty pool grows it by one; nothing else creates objects during play.
// The queue is a ring with room for every object the pool has ever held, taken when an object
// first joins, so that putting objects back during play never allocates.
// An object that has joined a pool remembers it and can go back by itself (`Return`); taking it
// out again runs its behaviours' OnTakenFromPool hooks first, so a reused object starts clean
// however it left play.
class ObjectPool {
 public:
  ObjectPool() = default;
  ObjectPool(Scene& scene, Template factory, SceneObject* holder);
  // A pool moves with its objects: they are told where it lives now.
  ObjectPool(ObjectPool&& other) noexcept;
  ObjectPool& operator=(ObjectPool&& other) noexcept;
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;
  ~ObjectPool();

  // Makes one object from the template under the holder and enqueues it (inactive).
  void Grow();
  // Puts the object back under the holder, deactivates it and enqueues it. Returning an object
  // that is already queued does nothing: otherwise two users could later be handed the same
  // object.
  void Add(SceneObject& object);
  // Dequeues one inactive object (growing first when empty) and runs the OnTakenFromPool hooks
  // of the behaviours on it; the caller activates it.
  SceneObject& Take();

  // Sends an object back to the pool it belongs to; one that belongs to none is only
  // deactivated.
  static void Return(SceneObject& object);

  std::size_t Queued() const { return count; }
  std::size_t Made() const { return made; }
  bool Contains(const SceneObject& object) const;
  SceneObject* Holder() const { return holder; }

 private:
  void Enqueue(SceneObject& object);
  // Notes an object the pool has not held before and makes room in the ring for all of them.
  void Join(SceneObject& object);
  void Resize(std::size_t slots);
  // Points every member at this pool, or at none.
  void TellMembers(ObjectPool* owner);

  Scene* scene = nullptr;
  Template factory;
  SceneObject* holder = nullptr;
  std::vector<SceneObject*> ring;
  std::vector<SceneObject*> members;  // every object ever queued, sorted by address
  std::size_t head = 0;
  std::size_t count = 0;
  std::size_t made = 0;
};

}  // namespace updraft
