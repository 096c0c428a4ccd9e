#include "app/autoplay_gestures.hpp"

#include <cassert>

#include "platform/input/input.hpp"

namespace updraft {
namespace {

// The drag reaches past the threshold in two moves: short of it, then well beyond it.
constexpr float kFirstMove = 0.6f;
constexpr float kSecondMove = 1.6f;

}  // namespace

void AutoplayGestures::Begin(Kind newKind) {
  assert(!Busy() && "AutoplayGestures: a gesture began before the last one lifted");
  kind = newKind;
  count = 0;
  next = 0;
  ++id;
}

void AutoplayGestures::Push(Op op, Vec2 at) {
  assert(count < static_cast<int>(parts.size()) && "AutoplayGestures: a gesture has too many parts");
  parts[static_cast<std::size_t>(count++)] = {op, at};
}

void AutoplayGestures::Tap(Vec2 pixels) {
  Begin(Kind::Tap);
  Push(Op::Down, pixels);
  Push(Op::Up, pixels);
}

void AutoplayGestures::DoubleTap(Vec2 pixels) {
  Begin(Kind::DoubleTap);
  Push(Op::Down, pixels);
  Push(Op::Up, pixels);
  Push(Op::Down, pixels);
  Push(Op::Up, pixels);
}

void AutoplayGestures::Swipe(Vec2 from, float side, float threshold) {
  Begin(Kind::Swipe);
  const float direction = side < 0 ? -1.0f : 1.0f;
  const Vec2 end = from + Vec2{direction * threshold * kSecondMove, 0};
  Push(Op::Down, from);
  Push(Op::Move, from + Vec2{direction * threshold * kFirstMove, 0});
  Push(Op::Move, end);
  Push(Op::Up, end);
}

void AutoplayGestures::Step(Input& input) {
  if (!Busy()) return;
  const Part& part = parts[static_cast<std::size_t>(next++)];
  switch (part.op) {
    case Op::Down: input.PointerDown(part.at); break;
    case Op::Move: input.PointerMove(part.at); break;
    case Op::Up: input.PointerUp(part.at); break;
  }
}

}  // namespace updraft
