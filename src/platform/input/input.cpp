/*
 * Turns pointer and key events into held state and one-frame flags. BeginFrame clears only the
 * flags, so held state carries over.
 */
#include "platform/input/input.hpp"

namespace updraft {

void Input::BeginFrame() {
  wentDown = false;
  wentUp = false;
  pressed.reset();
}

void Input::PointerDown(Vec2 pixels) {
  pointer = pixels;
  wentDown = true;
  held = true;
}

void Input::PointerMove(Vec2 pixels) { pointer = pixels; }

void Input::PointerUp(Vec2 pixels) {
  pointer = pixels;
  if (!held) return;  // an up without a down (the press began outside the window)
  wentUp = true;
  held = false;
}

void Input::KeyDown(Key key) {
  if (key == Key::None) return;
  // A repeated down of a held key is no new press.
  if (!down.test(Index(key))) pressed.set(Index(key));
  down.set(Index(key));
}

void Input::KeyUp(Key key) { down.reset(Index(key)); }

void Input::ConsumePointer() {
  wentDown = false;
  wentUp = false;
  // With held cleared, PointerUp ignores this press's later release too.
  held = false;
}

void Input::ReleaseAll() {
  down.reset();
  if (held) wentUp = true;
  held = false;
}

}  // namespace updraft
