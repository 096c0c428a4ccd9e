// stand-in: replaced by the nav branch at merge
#include "shops/sun.hpp"

#include "platform/anim/animator.hpp"

namespace updraft {

void Sun::Update() {
  if (objectToFollow) Object().SetPosition(objectToFollow->Position());
}

void Sun::BringSun(SceneObject* obj) { StartSequence("BringSun2", BringSun2(obj)); }

// Lowers only the animator flag; objectToFollow stays set, so Update goes on moving this object
// with its target.
void Sun::StopFading() {
  if (anim) anim->SetBool("come", false);
}

Sequence Sun::BringSun2(SceneObject* obj) {
  objectToFollow = obj;
  anim = Object().Get<Animator>();
  if (anim) anim->SetBool("come", true);
  // No step follows this wait; it only makes the sequence last 0.4 longer.
  co_await Wait(0.4f);
}

}  // namespace updraft
