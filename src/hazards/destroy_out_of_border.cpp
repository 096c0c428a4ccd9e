#include "hazards/destroy_out_of_border.hpp"

#include "hazards/moving_saw2.hpp"
#include "platform/core/object_pool.hpp"
#include "platform/physics/collider.hpp"

namespace updraft {

void DestroyOutOfBorder::OnTriggerLeave(Collider& other) {
  SceneObject& object = other.Object();
  // Already back in its pool (the leave of a returned object comes a step later).
  if (!object.ActiveInHierarchy()) return;
  // Laid again ahead of the view before the leave was noticed: it is in play, not out of it.
  if (object.Position().y > Object().Position().y) return;
  PutAway(object);
}

bool DestroyOutOfBorder::PutAway(SceneObject& object) {
  if (object.tag == "powerups") {
    object.SetActive(false);
    return true;
  }
  if (!object.Pool()) return false;
  // A moving saw's group leaves whole: its saw shows (and is placed anew) before the group goes.
  if (auto* group = object.Get<MovingSaw2>()) group->ShowSaw();
  ObjectPool::Return(object);
  return true;
}

}  // namespace updraft
