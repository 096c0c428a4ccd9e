#pragma once

#include "platform/core/math.hpp"
#include "platform/input/gesture.hpp"

namespace updraft {

class Input;

// The bot's hand: the gestures it makes, played into the input as a finger's would be. One
// gesture runs at a time; a new one waits until the last has lifted.
class AutoplayGestures {
 public:
  enum class Kind { None, Tap, DoubleTap, Swipe };

  void Tap(Vec2 pixels);
  void DoubleTap(Vec2 pixels);
  // A press at `from`, a drag of `threshold` pixels to one side spread over two frames so that
  // it crosses the swipe threshold on the second, then the release.
  void Swipe(Vec2 from, float side, float threshold);

  bool Busy() const { return !gesture.Done(); }
  Kind Current() const { return Busy() ? kind : Kind::None; }
  // Grows by one with every gesture begun: lets an observer tell gestures apart.
  int Id() const { return id; }
  // Feeds this frame's part of the gesture. Call once a frame, before the frame runs.
  void Step(Input& input) { gesture.Step(input); }

 private:
  void Begin(Kind newKind, const Gesture& newGesture);

  Gesture gesture;
  Kind kind = Kind::None;
  int id = 0;
};

}  // namespace updraft
