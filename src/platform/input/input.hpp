#pragma once

#include <bitset>

#include "platform/core/math.hpp"
#include "platform/input/key.hpp"

namespace updraft {

// What the player did, as read from this frame's events (never from device state), so that
// tests and scenario scripts can inject exactly the same thing. Pointer positions are screen
// pixels of the game area, origin at the bottom left, y up.
class Input {
 public:
  // Clears the "this frame" flags; call before feeding a frame's events.
  void BeginFrame();

  void PointerDown(Vec2 pixels);
  void PointerMove(Vec2 pixels);
  void PointerUp(Vec2 pixels);
  void KeyDown(Key key);
  void KeyUp(Key key);
  void SetAcceleration(Vec3 a) { acceleration = a; }
  void ReleaseAll();  // focus lost: nothing stays held
  // An overlay on top of the game took this frame's press: the game sees none of it.
  void ConsumePointer();

  Vec2 PointerPosition() const { return pointer; }
  bool PointerWentDown() const { return wentDown; }
  bool PointerHeld() const { return held; }
  bool PointerWentUp() const { return wentUp; }
  bool KeyPressed(Key key) const { return pressed.test(Index(key)); }
  bool KeyHeld(Key key) const { return down.test(Index(key)); }
  Vec3 Acceleration() const { return acceleration; }

 private:
  static std::size_t Index(Key k) { return static_cast<std::size_t>(k); }

  Vec2 pointer;
  bool wentDown = false;
  bool held = false;
  bool wentUp = false;
  std::bitset<static_cast<std::size_t>(Key::Count)> pressed;
  std::bitset<static_cast<std::size_t>(Key::Count)> down;
  Vec3 acceleration;
};

}  // namespace updraft
