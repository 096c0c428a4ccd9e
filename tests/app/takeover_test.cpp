/*
 * Checks when the autoplay bot gives the controls back and how the player is told. SetUp lets the
 * bot play 60 frames; a test then puts player input into the scene's Input, calls
 * HandBackIfPlayerActed and steps the world. The call comes after the input and before the frame
 * whose screen is checked.
 */
#include <gtest/gtest.h>

#include "app/autoplay_bot.hpp"
#include "platform/render/text_label.hpp"
#include "world.hpp"

namespace updraft {
namespace {

// The bot plays the main menu a moment, then the player does something (or nothing).
class Takeover : public testing::Test {
 protected:
  void SetUp() override {
    world.Begin();
    for (int i = 0; i < 60; ++i) {
      bot.BeforeFrame();
      world.Frames(1);
    }
  }
  SceneObject& Text() { return *world.Object("takeoverNotice")->FindChild("text"); }
  // Being active is not enough: text whose alpha has faded to 0.01 or less counts as gone.
  bool NoticeShows() { return Text().ActiveInHierarchy() && Text().Get<TextLabel>()->color.a > 0.01f; }

  World world;
  // Declared after world because it is built from world.Host(); members are destroyed in reverse
  // order, so the bot goes before its host.
  AutoplayBot bot{world.Host()};
};

struct ActCase {
  const char* name;
  void (*act)(Input&);
  bool handsBack;
};

class PlayerActs : public Takeover, public testing::WithParamInterface<ActCase> {};

TEST_P(PlayerActs, HandsBackAndSaysSoOnScreen) {
  const ActCase& c = GetParam();
  Input& input = world.GetScene().input;
  input.SetAcceleration({0.8f, 0, -1});  // the bot steering a boost
  c.act(input);
  EXPECT_EQ(bot.HandBackIfPlayerActed(), c.handsBack);
  world.Frames(1);
  EXPECT_EQ(NoticeShows(), c.handsBack);
  // With no player input the 0.8 set above must come through unchanged, so asking the bot is
  // harmless while it steers.
  EXPECT_EQ(input.Acceleration().x, c.handsBack ? 0.0f : 0.8f) << "the bot's tilt is let go on a hand-back";
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerActs,
                         testing::Values(ActCase{"click",
                                                 [](Input& i) {
                                                   i.PointerDown({270, 300});
                                                 },
                                                 true},
                                         ActCase{"key", [](Input& i) { i.KeyDown(Key::Left); }, true},
                                         ActCase{"nothing", [](Input&) {}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Takeover, TheNoticeStandsTwoSecondsThenFadesAway) {
  EXPECT_EQ(Text().Get<TextLabel>()->Text(), "You have control");
  world.GetScene().input.KeyDown(Key::Space);
  ASSERT_TRUE(bot.HandBackIfPlayerActed());
  // 1.9 s lies just inside the two seconds, with alpha still a full 1. Another 0.7 s makes 2.6 s,
  // by which time the object is inactive, not merely transparent.
  world.Step(1.9f);
  EXPECT_TRUE(NoticeShows());
  EXPECT_FLOAT_EQ(Text().Get<TextLabel>()->color.a, 1.0f);
  world.Step(0.7f);
  EXPECT_FALSE(Text().ActiveInHierarchy());
}

}  // namespace
}  // namespace updraft
