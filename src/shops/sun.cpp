#include "shops/sun.hpp"

#include "platform/anim/animator.hpp"

namespace updraft {

void Sun::Update() {
  if (objectToFollow) Object().SetPosition(objectToFollow->Position());
}

void Sun::BringSun(SceneObject* obj) { StartSequence("BringSun2", BringSun2(obj)); }

Sequence Sun::BringSun2(SceneObject* obj) {
  objectToFollow = obj;
  anim = Object().Get<Animator>();
  if (anim) anim->SetBool("come", true);
  co_await Wait(kComeSeconds);
}

void Sun::StopFading() {
  if (anim) anim->SetBool("come", false);
}

}  // namespace updraft
