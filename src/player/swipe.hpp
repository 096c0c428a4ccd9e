#pragma once

#include "platform/core/scene.hpp"

namespace updraft {

class GameManager;

// Turns the primary pointer into column swipes, real taps and double taps. A drag longer than
// `size` pixels moves the selected character one column at once (at most one move per press);
// a press and release within `size` is a real tap; two real taps inside the 0.5 s window make
// a double tap. The flags hold for the frame in which they are set.
class Swipe : public Behaviour {
 public:
  static constexpr float kDoubleTapWindow = 0.5f;

  float size = 60;  // swipe threshold in pixels
  bool isDraging = false;
  Vec2 startTouch;
  Vec2 swipeDelta;
  float ButtonCooler = kDoubleTapWindow;
  int ButtonCount = 0;
  bool doubleTap = false;
  bool realTap = false;
  GameManager* gm = nullptr;

  void Start() override;
  void Update() override;
  void PhysicsStep() override;

  void Reset();
  void CheckForSwipe();

 private:
  void BeginPress();
  void EndPress();
  void CountTap();
};

}  // namespace updraft
