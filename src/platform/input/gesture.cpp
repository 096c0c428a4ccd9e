/*
 * Builds a pointer gesture as a short list of segments and replays it into an Input, one part per
 * Step. Add sums the parts into the total that Done compares with, and playing uses the gesture
 * up, as nothing rewinds it.
 */
#include "platform/input/gesture.hpp"

#include <algorithm>
#include <cassert>

#include "platform/core/services.hpp"
#include "platform/input/input.hpp"

namespace updraft {

void Gesture::Add(Op op, Vec2 origin, Vec2 delta, int count) {
  assert(segmentCount < static_cast<int>(segments.size()) && "Gesture: too many segments");
  segments[static_cast<std::size_t>(segmentCount++)] = {op, origin, delta, count};
  total += count;
}

Gesture Gesture::Tap(Vec2 at) {
  Gesture g;
  g.Add(Op::Down, at);
  g.Add(Op::Up, at);
  return g;
}

Gesture Gesture::DoubleTap(Vec2 at) {
  Gesture g;
  for (int i = 0; i < 2; ++i) {
    g.Add(Op::Down, at);
    g.Add(Op::Up, at);
  }
  return g;
}

Gesture Gesture::Drag(Vec2 from, Vec2 to, int moves) {
  Gesture g;
  g.Add(Op::Down, from);
  // At least one move, because Step divides by this count.
  g.Add(Op::Move, from, to - from, std::max(1, moves));
  g.Add(Op::Up, to);
  return g;
}

Gesture Gesture::Stroke(Vec2 from, std::initializer_list<Vec2> offsets) {
  Gesture g;
  g.Add(Op::Down, from);
  Vec2 last = from;
  // The press and release take two of the six segments, leaving room for four offsets.
  for (Vec2 offset : offsets) {
    g.Add(Op::Move, from, offset);
    last = from + offset;
  }
  g.Add(Op::Up, last);
  return g;
}

Vec2 Gesture::ViewportToPixels(Vec2 viewport, const Screen& screen) {
  return {viewport.x * static_cast<float>(screen.width), viewport.y * static_cast<float>(screen.height)};
}

void Gesture::Step(Input& input) {
  if (Done()) return;
  const Segment& s = segments[static_cast<std::size_t>(segment)];
  ++inSegment;
  ++next;
  switch (s.op) {
    case Op::Down: input.PointerDown(s.origin); break;
    case Op::Up: input.PointerUp(s.origin); break;
    case Op::Move: {
      // inSegment is already raised, so four moves give 0.25, 0.5, 0.75 and 1, ending exactly on
      // the target.
      const float t = static_cast<float>(inSegment) / static_cast<float>(s.count);
      input.PointerMove(s.origin + s.delta * t);
      break;
    }
  }
  if (inSegment < s.count) return;
  ++segment;
  inSegment = 0;
}

}  // namespace updraft
