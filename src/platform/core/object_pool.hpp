#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/scene.hpp"

namespace updraft {

// A first-in first-out queue of inactive objects made from one template under one holder.
// Taking from an empty pool grows it by one; nothing else creates objects during play.
// The queue is a ring with room for every object the pool has ever held, taken when an object
// first joins, so that putting objects back during play never allocates.
class ObjectPool {
 public:
  ObjectPool() = default;
  ObjectPool(Scene& scene, Template factory, SceneObject* holder);

  // Makes one object from the template under the holder and enqueues it (inactive).
  void Grow();
  // Deactivates the object and enqueues it. Returning an object that is already queued
  // does nothing: otherwise two users could later be handed the same object.
  void Add(SceneObject& object);
  // Dequeues one inactive object (growing first when empty); the caller activates it.
  SceneObject& Take();

  std::size_t Queued() const { return count; }
  std::size_t Made() const { return made; }
  bool Contains(const SceneObject& object) const;
  SceneObject* Holder() const { return holder; }

 private:
  void Enqueue(SceneObject& object);
  // Notes an object the pool has not held before and makes room in the ring for all of them.
  void Join(const SceneObject& object);
  void Resize(std::size_t slots);

  Scene* scene = nullptr;
  Template factory;
  SceneObject* holder = nullptr;
  std::vector<SceneObject*> ring;
  std::vector<const SceneObject*> members;  // every object ever queued, sorted by address
  std::size_t head = 0;
  std::size_t count = 0;
  std::size_t made = 0;
};

}  // namespace updraft
