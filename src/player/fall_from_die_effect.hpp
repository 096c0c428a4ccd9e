#pragma once

#include "platform/core/scene.hpp"

namespace updraft {

class Body;
class Sprite;

// One of the twenty pieces of debris thrown when the character dies: it flies off with a
// random push and spin under gravity, then hides. The character colours and places it before
// activating it (the throw and the look: player/piece_throw.hpp).
class FallFromDieEffect : public Behaviour {
 public:
  float x = 0;  // the push
  float y = 0;
  float r = 0;  // spin, degrees per 1/60 s
  Body* myRigid = nullptr;
  float timeToHide = 3;
  Sprite* theSprite = nullptr;
  float a = 1;     // opacity
  float size = 1;  // scale

  void Awake() override;
  void OnActivated() override;

 private:
  Sequence Hide();
};

}  // namespace updraft
