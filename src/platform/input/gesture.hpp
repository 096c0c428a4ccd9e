#pragma once

#include <array>
#include <initializer_list>

#include "platform/core/math.hpp"

namespace updraft {

class Input;
struct Screen;

// A finger's gesture fed into the input one part a frame, exactly as the platform's events
// would bring it: the press, the moves, the release. Scenario scripts, the tests and the
// autoplay bot all press through it, so the game cannot tell any of them from a player.
class Gesture {
 public:
  Gesture() = default;
  // A press and a release on the same spot, one frame apart.
  static Gesture Tap(Vec2 at);
  // Two taps back to back, one part a frame: well inside any double-tap window.
  static Gesture DoubleTap(Vec2 at);
  // A press at `from`, `moves` even steps to `to` (at least one), then the release at `to`.
  static Gesture Drag(Vec2 from, Vec2 to, int moves);
  // A press at `from`, one move to `from + offset` per offset in turn, then the release there.
  static Gesture Stroke(Vec2 from, std::initializer_list<Vec2> offsets);

  // Viewport points (0..1, origin bottom left) as pixels of the game area.
  static Vec2 ViewportToPixels(Vec2 viewport, const Screen& screen);

  bool Done() const { return next >= total; }
  // Feeds this frame's part. Call once a frame, before the frame runs; nothing once done.
  void Step(Input& input);
  // Feeds every part, running one frame after each; stops early when `runFrame` returns false
  // (the window closed) and says so.
  template <class RunFrame>
  bool Play(Input& input, RunFrame&& runFrame) {
    while (!Done()) {
      Step(input);
      if (!runFrame()) return false;
    }
    return true;
  }

 private:
  enum class Op { Down, Move, Up };
  // `count` parts: a press or a release at `origin`, or moves to origin + delta × i / count.
  struct Segment {
    Op op = Op::Down;
    Vec2 origin;
    Vec2 delta;
    int count = 1;
  };

  void Add(Op op, Vec2 origin, Vec2 delta = {}, int count = 1);

  std::array<Segment, 6> segments{};
  int segmentCount = 0;
  int total = 0;
  int next = 0;
  int segment = 0;    // the segment of part `next`
  int inSegment = 0;  // how many parts of it have been fed
};

}  // namespace updraft
