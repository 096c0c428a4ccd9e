#include <gtest/gtest.h>

#include "audio_ui/audio_manager.hpp"
#include "game_flow/counter_menu_manager.hpp"
#include "game_flow/game_manager.hpp"
#include "game_flow/gameplay_menu_manager.hpp"
#include "platform/render/text_label.hpp"
#include "platform/services/pref_store.hpp"
#include "player/player_controller.hpp"
#include "world.hpp"

namespace updraft {
namespace {

// A run under way with nothing to offer at its start (no coins, no head starts), then paused.
class Paused : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.StartRun());
    ASSERT_TRUE(gm().pauseBtn->ActiveSelf()) << "the run should be pausable";
    ASSERT_TRUE(world.Press("GameManager.Pause"));
  }

  GameManager& gm() { return world.Gm(); }
  CounterMenuManager& counter() { return *gm().counterMenu; }
  std::string_view Shown() { return counter().counter->Text(); }
  bool Countdown() { return counter().IsShowing(); }
  // Past the guard that ignores resume right after the menu opens.
  void Resume() {
    world.Step(0.45f);
    ASSERT_TRUE(world.Press("GameManager.ContinueAfterPaused"));
  }

  World world;
};

TEST_F(Paused, StopsTheRunAndShowsThePauseMenu) {
  EXPECT_FALSE(GameManager::playing);
  EXPECT_TRUE(gm().pauseMenu->ActiveSelf());
  EXPECT_FALSE(gm().pauseBtn->ActiveSelf());
  EXPECT_FALSE(world.Player().AnimBool("up"));
  EXPECT_FALSE(Countdown());
}

TEST_F(Paused, ResumePressedWithinTheGuardIsIgnored) {
  world.Step(0.3f);
  world.Press("GameManager.ContinueAfterPaused");
  EXPECT_TRUE(gm().pauseMenu->ActiveSelf());
  EXPECT_FALSE(Countdown());
  world.Step(0.15f);
  world.Press("GameManager.ContinueAfterPaused");
  EXPECT_FALSE(gm().pauseMenu->ActiveSelf());
  EXPECT_TRUE(Countdown());
}

TEST_F(Paused, ResumeCountsDownWithASoundABeatAndResumesOnGo) {
  Resume();
  AudioManager& audio = *gm().audioManager;
  struct Beat {
    float after;  // seconds since resume
    const char* text;
    const char* sound;  // the beat's sound, checked when the beat has just fallen due
  };
  // Each beat is checked just after it falls due, and the one before it just before.
  const Beat beats[] = {{0.02f, "3", "3"}, {0.58f, "3", nullptr}, {0.62f, "2", "2"},   {1.18f, "2", nullptr},
                        {1.22f, "1", "1"}, {1.78f, "1", nullptr}, {1.82f, "go!", "go"}};
  float now = 0;
  for (const Beat& beat : beats) {
    world.Step(beat.after - now);
    now = beat.after;
    EXPECT_EQ(Shown(), beat.text) << "at " << beat.after << " s";
    if (beat.sound) {
      EXPECT_TRUE(audio.StillPlaying(beat.sound)) << "sound " << beat.sound << " at " << beat.after << " s";
    }
    // The run is held until "go!" and the countdown itself can be paused.
    EXPECT_EQ(GameManager::playing, std::string_view(beat.text) == "go!") << "at " << beat.after << " s";
    EXPECT_TRUE(gm().pauseBtn->ActiveSelf());
  }
  EXPECT_TRUE(world.Player().AnimBool("up"));
  EXPECT_EQ(counter().seconds, -1);
  world.Step(1.43f);
  EXPECT_TRUE(Countdown()) << "go! holds, then fades";
  world.Step(0.1f);
  EXPECT_FALSE(Countdown());
  EXPECT_TRUE(gm().pauseBtn->ActiveSelf());
}

TEST_F(Paused, PausingDuringTheCountdownStopsItAndTheNextResumeStartsFromThree) {
  Resume();
  world.Step(0.7f);
  ASSERT_EQ(Shown(), "2");
  ASSERT_TRUE(world.Press("GameManager.Pause"));
  EXPECT_TRUE(gm().pauseMenu->ActiveSelf());
  EXPECT_FALSE(Countdown());
  EXPECT_TRUE(gm().pauseAfterPauseEnd);
  world.Step(2.0f);  // the stopped countdown never reaches go!
  EXPECT_FALSE(GameManager::playing);
  EXPECT_FALSE(Countdown());
  Resume();
  EXPECT_EQ(Shown(), "3");
  EXPECT_FALSE(gm().pauseAfterPauseEnd);
  world.Step(1.85f);
  EXPECT_TRUE(GameManager::playing);
}

TEST_F(Paused, LosingFocusDuringTheCountdownPauses) {
  Resume();
  world.Step(0.3f);
  world.Host().SetFocus(false);
  world.Frames(1);
  EXPECT_TRUE(gm().pauseMenu->ActiveSelf());
  EXPECT_FALSE(Countdown());
  world.Step(2.0f);
  EXPECT_FALSE(GameManager::playing);
}

TEST_F(Paused, PausingWhileGoFadesHidesItAndHoldsTheRun) {
  Resume();
  world.Step(2.3f);
  ASSERT_TRUE(GameManager::playing);
  ASSERT_TRUE(Countdown());
  ASSERT_TRUE(world.Press("GameManager.Pause"));
  EXPECT_FALSE(Countdown());
  world.Step(1.5f);
  EXPECT_FALSE(GameManager::playing);
  EXPECT_FALSE(gm().pauseBtn->ActiveSelf()) << "the stopped fade must not give the pause button back";
}

// Needs the wallet: leaving banks the run's coins through SaveCoins.
TEST(PauseMenu, LeavingAPausedRunBanksItsCoinsOnceAndIsNoDeath) {
  World world;
  PrefStore& prefs = world.Prefs();
  prefs.SetInt("Coins", 40);
  prefs.SetInt("Died", 3);
  prefs.SetInt("GamesBeforeLastSSS", 5);
  ASSERT_TRUE(world.StartRun());
  GameManager& gm = world.Gm();
  gm.gameplayMenuManager->currentCoins = 7;  // picked up on the way
  ASSERT_TRUE(world.Press("GameManager.Pause"));
  world.Step(0.1f);
  ASSERT_TRUE(world.Press("GameManager.MenuAfterPaused"));
  world.Press("GameManager.MenuAfterPaused");  // a second press while the wipe runs does nothing
  world.Step(0.6f);
  world.Press("GameManager.MenuAfterPaused");
  world.Step(0.5f);
  EXPECT_EQ(prefs.GetInt("Coins"), 47);
  EXPECT_EQ(prefs.GetInt("Died"), 3);
  EXPECT_EQ(gm.timesDied, 3);
  EXPECT_EQ(gm.timesDiedFromLaunch, 0);
  EXPECT_EQ(prefs.GetInt("GamesBeforeLastSSS"), 5);
  EXPECT_FALSE(GameManager::playing);
  EXPECT_FALSE(gm.pauseMenu->ActiveSelf());
  EXPECT_TRUE(gm.mainMenu->ActiveSelf());
  EXPECT_FALSE(gm.cantPress);
  EXPECT_FALSE(gm.cantPress2);
  EXPECT_FLOAT_EQ(gm.currentSpeed, gm.speed);
  // The next run starts from the main menu as usual and banks nothing more on the way.
  ASSERT_TRUE(world.StartRun({.menu = 0, .settle = 0.5f}));
  EXPECT_EQ(prefs.GetInt("Coins"), 47);
}

}  // namespace
}  // namespace updraft
