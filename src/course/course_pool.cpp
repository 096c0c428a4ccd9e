/*
 * Pairs a queue of idle objects with a list of everything made, and makes one more when the queue
 * runs dry.
 */
#include "course/course_pool.hpp"

#include <cassert>

namespace updraft {

// Members are set in declaration order, so `factory` holds the template before `pool` and `ready`
// read it.
CoursePool::CoursePool(Scene& s, Template f, SceneObject* holder)
    : scene(&s), factory(std::move(f)), pool(s, factory, holder), ready(static_cast<bool>(factory)) {}

void CoursePool::Grow() {
  assert(ready && "course pool grown before it was given a template");
  SceneObject& object = scene->Instantiate(factory, pool.Holder());
  made.push_back(&object);
  pool.Add(object);
}

void CoursePool::ReturnAllInPlay() {
  for (SceneObject* object : made)
    if (object->ActiveSelf()) pool.Add(*object);
}

SceneObject& CoursePool::Take() {
  if (pool.Queued() == 0) Grow();
  return pool.Take();
}

}  // namespace updraft
