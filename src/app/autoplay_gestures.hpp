#pragma once

#include <array>

#include "platform/core/math.hpp"

namespace updraft {

class Input;

// The bot's hand: it plays a gesture into the input one frame at a time, exactly as a finger
// would arrive (press, moves, release), so the game cannot tell it from a player. One gesture
// runs at a time; a new one waits until the last has lifted.
class AutoplayGestures {
 public:
  enum class Kind { None, Tap, DoubleTap, Swipe };

  // A press and a release on the same spot, one frame apart.
  void Tap(Vec2 pixels);
  // Two taps back to back: well inside the double-tap window.
  void DoubleTap(Vec2 pixels);
  // A press at `from`, a drag of `threshold` pixels to one side spread over two frames so that
  // it crosses the swipe threshold on the second, then the release.
  void Swipe(Vec2 from, float side, float threshold);

  bool Busy() const { return next < count; }
  Kind Current() const { return Busy() ? kind : Kind::None; }
  // Grows by one with every gesture begun: lets an observer tell gestures apart.
  int Id() const { return id; }
  // Feeds this frame's part of the gesture. Call once a frame, before the frame runs.
  void Step(Input& input);

 private:
  enum class Op { Down, Move, Up };
  struct Part {
    Op op = Op::Down;
    Vec2 at;
  };

  void Begin(Kind newKind);
  void Push(Op op, Vec2 at);

  std::array<Part, 6> parts{};
  int count = 0;
  int next = 0;
  Kind kind = Kind::None;
  int id = 0;
};

}  // namespace updraft
