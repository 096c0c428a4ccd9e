#include "player/tilt_hint.hpp"

namespace updraft {

// Chosen each time it shows: a gamepad may have been plugged in since the last run.
void TiltHint::OnActivated() {
  const TiltDevice from = GetInput().TiltFrom();
  if (phone) phone->SetActive(from == TiltDevice::Accelerometer);
  if (stick) stick->SetActive(from == TiltDevice::Gamepad);
  if (keys) keys->SetActive(from == TiltDevice::Keyboard);
}

}  // namespace updraft
