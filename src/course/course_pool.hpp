#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/object_pool.hpp"

namespace updraft {

// One kind of course object: the first-in first-out pool it is lent from, plus every object the
// pool ever made, so that clearing the course finds the ones in play wherever they went (a
// collected coin rides under the camera, a broken moving saw hides its saw).
class CoursePool {
 public:
  CoursePool() = default;
  CoursePool(Scene& scene, Template factory, SceneObject* holder);

  bool Ready() const { return ready; }
  // Makes one object under the holder and puts it away, inactive.
  void Grow();
  // Deactivates the object and queues it (once, however often it is returned).
  void Add(SceneObject& object) { pool.Add(object); }
  // The next object in line, inactive and reset for its next use; an empty pool grows by one
  // first.
  SceneObject& Take();
  // Puts back every object still out, oldest first (clearing the course).
  void ReturnAllInPlay();

  std::size_t Queued() const { return pool.Queued(); }
  std::size_t Made() const { return made.size(); }
  const std::vector<SceneObject*>& All() const { return made; }
  bool Contains(const SceneObject& object) const { return pool.Contains(object); }
  SceneObject* Holder() const { return pool.Holder(); }

 private:
  Scene* scene = nullptr;
  Template factory;
  ObjectPool pool;
  std::vector<SceneObject*> made;
  bool ready = false;
};

}  // namespace updraft
