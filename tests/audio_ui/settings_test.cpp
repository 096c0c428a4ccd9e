/*
 * Works the settings menu as a player would, by pressing its named buttons, and checks that the
 * saved preference, the running audio and the icon or caption agree afterwards. Open starts the
 * world, shows the menu and then looks up the two managers, so preferences a test wants loaded
 * must be written before it. The last test goes without the fixture, because it reaches the menu
 * through the main menu's own button.
 */
#include <gtest/gtest.h>

#include "audio_ui/audio_manager.hpp"
#include "audio_ui/settings_manager.hpp"
#include "game_flow/game_manager.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/text_label.hpp"
#include "platform/services/pref_store.hpp"
#include "world.hpp"

namespace updraft {
namespace {

class SettingsTest : public testing::Test {
 protected:
  // Not a SetUp, so that a test can first save preferences for Begin to find. The lookup waits
  // until the menu is active and has run a frame.
  void Open() {
    world.Begin();
    world.Gm().settingsMenu->SetActive(true);
    world.Frames(1);
    settings = world.GetScene().Find<SettingsManager>();
    audio = world.GetScene().Find<AudioManager>();
    ASSERT_NE(settings, nullptr);
  }
  AudioSource& Source(const char* name) { return *audio->FindSound(name)->source; }

  World world;
  SettingsManager* settings = nullptr;
  AudioManager* audio = nullptr;
};

TEST_F(SettingsTest, TheIconsShowTheSavedSwitches) {
  world.Prefs().SetInt("FirstTimeLaunch", 2);  // a returning player who turned the music off
  world.Prefs().SetInt("Music", 0);
  world.Prefs().SetInt("Sound", 1);
  Open();
  EXPECT_EQ(settings->musicSprite->picture, settings->mutedImg);
  EXPECT_EQ(settings->soundsSprite->picture, settings->soundedImg);
  // Guards the two checks above: were both pictures the same, they would pass whatever the
  // switches said.
  EXPECT_NE(settings->soundedImg, settings->mutedImg);
}

TEST_F(SettingsTest, MusicOffStopsItAtOnceAndOnRestartsItFromTheBeginning) {
  Open();
  // Lets the music run on for a second, so that position 0 after the restart proves it began again
  // instead of resuming.
  world.Step(1.0f);
  ASSERT_TRUE(Source("game").IsPlaying());
  ASSERT_TRUE(world.Press("SettingsManager.MuteUnmuteMusic"));
  EXPECT_FALSE(Source("game").IsPlaying());
  // The fallback of -1 tells a saved 0 from a key that was never written.
  EXPECT_EQ(world.Prefs().GetInt("Music", -1), 0);
  EXPECT_EQ(settings->musicSprite->picture, settings->mutedImg);
  ASSERT_TRUE(world.Press("SettingsManager.MuteUnmuteMusic"));
  EXPECT_TRUE(Source("game").IsPlaying());
  EXPECT_FLOAT_EQ(Source("game").Position(), 0.0f);
  // Back at the table volume at once, without the fade-in heard at the start of the scene.
  EXPECT_FLOAT_EQ(Source("game").Volume(), audio->FindSound("game")->volume);
  EXPECT_EQ(world.Prefs().GetInt("Music", -1), 1);
  EXPECT_EQ(settings->musicSprite->picture, settings->soundedImg);
}

TEST_F(SettingsTest, SoundsOffStopsEverySoundButTheMusicAndOnPlaysNothing) {
  Open();
  audio->PlaySound("wheel");
  ASSERT_TRUE(world.Press("SettingsManager.MuteUnmuteSounds"));
  EXPECT_FALSE(Source("wheel").IsPlaying());
  EXPECT_TRUE(Source("game").IsPlaying());
  EXPECT_EQ(world.Prefs().GetInt("Sound", -1), 0);
  EXPECT_EQ(GameManager::hasSounds, 0);
  ASSERT_TRUE(world.Press("SettingsManager.MuteUnmuteSounds"));
  EXPECT_EQ(GameManager::hasSounds, 1);
  EXPECT_EQ(world.Prefs().GetInt("Sound", -1), 1);
  // Switching sounds on lifts the ban but does not resume what the switch cut off.
  EXPECT_FALSE(Source("wheel").IsPlaying());
}

TEST_F(SettingsTest, OneStrayTapNeverErasesProgress) {
  world.Prefs().SetInt("Coins", 900);
  Open();
  ASSERT_TRUE(world.Press("SettingsManager.EraseProgress"));
  EXPECT_EQ(world.Prefs().GetInt("Coins"), 900);
  EXPECT_EQ(settings->eraseCaption->Text(), SettingsManager::kEraseConfirm);
  // The first press only arms the button. A tenth of a second past the limit it is disarmed again,
  // so the next press arms it afresh and erases nothing.
  world.Step(SettingsManager::kEraseArmedSeconds + 0.1f);
  EXPECT_EQ(settings->eraseCaption->Text(), SettingsManager::kErase) << "the second press must come soon";
  ASSERT_TRUE(world.Press("SettingsManager.EraseProgress"));
  // Half a second is within the armed time, so this second press is the one that erases.
  world.Step(0.5f);
  ASSERT_TRUE(world.Press("SettingsManager.EraseProgress"));
  // The key itself is gone, not just set to 0.
  EXPECT_FALSE(world.Prefs().HasKey("Coins"));
  EXPECT_EQ(settings->eraseCaption->Text(), SettingsManager::kErased);
}

TEST(SettingsMenu, OpensFromTheMainMenuAndGoesBack) {
  World world;
  world.Begin();
  world.Step(1.5f);
  ASSERT_TRUE(world.Press("GameManager.BringSettings"));
  world.Step(0.6f);
  EXPECT_TRUE(world.Gm().settingsMenu->ActiveSelf());
  EXPECT_FALSE(world.Gm().mainMenu->ActiveSelf());
  // Checked after both transitions: the block on presses must be lifted once a menu has settled.
  EXPECT_FALSE(world.Gm().cantPress);
  ASSERT_TRUE(world.Press("GameManager.CloseSettings"));
  world.Step(1.2f);
  EXPECT_FALSE(world.Gm().settingsMenu->ActiveSelf());
  EXPECT_TRUE(world.Gm().mainMenu->ActiveSelf());
  EXPECT_FALSE(world.Gm().cantPress);
}

}  // namespace
}  // namespace updraft
