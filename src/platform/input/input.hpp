#pragma once

#include <bitset>
#include <cstdint>

#include "platform/core/math.hpp"
#include "platform/input/key.hpp"

namespace updraft {

// Where the accelerometer reading comes from: a real sensor, or a stand-in for one.
enum class TiltDevice : std::uint8_t { Keyboard, Gamepad, Accelerometer };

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
  // In standard gravities, towards the earth: a phone lying face up reads z = -1, and tilting it
  // to the right (its right edge down) makes x positive.
  void SetAcceleration(Vec3 a) { acceleration = a; }
  void ReleaseAll();  // focus lost: nothing stays held
  // An overlay on top of the game took this frame's press: the game sees none of it.
  void ConsumePointer();
  // The same for this frame's key presses (held keys stay held).
  void ConsumeKeys() { pressed.reset(); }

  Vec2 PointerPosition() const { return pointer; }
  bool PointerWentDown() const { return wentDown; }
  bool PointerHeld() const { return held; }
  bool PointerWentUp() const { return wentUp; }
  bool KeyPressed(Key key) const { return pressed.test(Index(key)); }
  bool KeyHeld(Key key) const { return down.test(Index(key)); }
  // Back: Escape on a desktop, the back button on a phone.
  bool BackPressed() const { return KeyPressed(Key::Escape) || KeyPressed(Key::Back); }
  Vec3 Acceleration() const { return acceleration; }
  void SetTiltDevice(TiltDevice device) { tiltDevice = device; }
  TiltDevice TiltFrom() const { return tiltDevice; }

 private:
  static std::size_t Index(Key k) { return static_cast<std::size_t>(k); }

  Vec2 pointer;
  bool wentDown = false;
  bool held = false;
  bool wentUp = false;
  std::bitset<static_cast<std::size_t>(Key::Count)> pressed;
  std::bitset<static_cast<std::size_t>(Key::Count)> down;
  Vec3 acceleration;
  TiltDevice tiltDevice = TiltDevice::Keyboard;
};

}  // namespace updraft
