/*
 * Checks that a boost shows the tilt hint that fits the device in use, and that the keyboard hint
 * names the right keys.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/text_label.hpp"
#include "power_ups/power_up_world.hpp"

namespace updraft {
namespace {

// Which part of the boost's tilt hint is on screen.
std::string HintShown(World& world) {
  // Joins the names of all visible parts with a plus sign, so a second part left showing gives
  // "phone+keys" and fails the comparison instead of going unnoticed.
  SceneObject& hint = *world.Gm().phoneTilt;
  std::string shown;
  for (const char* part : {"phone", "stick", "keys"})
    if (hint.FindChild(part)->ActiveInHierarchy()) shown += shown.empty() ? part : std::string("+") + part;
  return shown.empty() ? "nothing" : shown;
}

// Pairs a steering device with the one part of the hint that should show for it.
struct HintCase {
  const char* name;
  TiltDevice device;
  const char* shown;
};

class TiltHintShows : public PowerUpWorld, public testing::WithParamInterface<HintCase> {};

TEST_P(TiltHintShows, WhatSteersHere) {
  const HintCase& c = GetParam();
  StartRun();
  // The device is set before the boost starts, so the hint comes up for it from the first frame.
  world.GetScene().input.SetTiltDevice(c.device);
  Player().Boost();
  world.Frames(1);
  EXPECT_EQ(HintShown(world), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, TiltHintShows,
                         testing::Values(HintCase{"phone", TiltDevice::Accelerometer, "phone"},
                                         HintCase{"gamepad", TiltDevice::Gamepad, "stick"},
                                         HintCase{"keyboard", TiltDevice::Keyboard, "keys"}),
                         [](const auto& info) { return std::string(info.param.name); });

class TiltHintKeys : public PowerUpWorld {};

TEST_F(TiltHintKeys, NameTheKeysThatSteer) {
  // The labels are read without a boost, as their text doesn't depend on the hint being shown.
  SceneObject& keys = *world.Gm().phoneTilt->FindChild("keys");
  EXPECT_EQ(keys.FindChild("arrows")->Get<TextLabel>()->Text(), "\u2190  \u2192");
  EXPECT_EQ(keys.FindChild("letters")->Get<TextLabel>()->Text(), "or  A / D");
}

}  // namespace
}  // namespace updraft
