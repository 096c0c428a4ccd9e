#pragma once

#include "platform/core/scene.hpp"

namespace updraft {

class GameManager;

// The fire on a side wall (tag "fire"). Touching it follows the shared hazard rule; once broken
// it slides out sideways and shrinks, and goes back to its pool when it leaves the screen.
class Fire : public Behaviour {
 public:
  static constexpr float kSlideTo = 5.0f;  // off either side of the screen
  static constexpr float kSlideTime = 0.4f;
  static constexpr float kShrinkTo = 0.2f;
  static constexpr float kShrinkTime = 0.2f;

  GameManager* gm = nullptr;
  bool breakIt = false;
  float xPosition = 0;
  float moveSpeed = 0;  // velocity state of the slide
  float scale = 1;
  float moveSpeed2 = 0;  // velocity state of the shrink

  void Start() override;
  void OnActivated() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTakenFromPool() override;

  void BreakIt() { breakIt = true; }
  void MoveBackToPool();

 private:
  void SlideAndShrink();
};

}  // namespace updraft
