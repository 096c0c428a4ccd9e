#include "app/autoplay_gestures.hpp"

#include <cassert>

namespace updraft {
namespace {

// The drag reaches past the threshold in two moves: short of it, then well beyond it.
constexpr float kFirstMove = 0.6f;
constexpr float kSecondMove = 1.6f;

}  // namespace

void AutoplayGestures::Begin(Kind newKind, const Gesture& newGesture) {
  assert(!Busy() && "AutoplayGestures: a gesture began before the last one lifted");
  kind = newKind;
  gesture = newGesture;
  ++id;
}

void AutoplayGestures::Tap(Vec2 pixels) { Begin(Kind::Tap, Gesture::Tap(pixels)); }

void AutoplayGestures::DoubleTap(Vec2 pixels) { Begin(Kind::DoubleTap, Gesture::DoubleTap(pixels)); }

void AutoplayGestures::Swipe(Vec2 from, float side, float threshold) {
  const float direction = side < 0 ? -1.0f : 1.0f;
  Begin(Kind::Swipe, Gesture::Stroke(from, {Vec2{direction * threshold * kFirstMove, 0},
                                            Vec2{direction * threshold * kSecondMove, 0}}));
}

}  // namespace updraft
