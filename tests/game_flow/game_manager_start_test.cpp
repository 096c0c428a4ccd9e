/*
 * Starts the game from chosen saved values and checks the state it settles into, first at the main
 * menu and then as Play begins a run. Values are written to the PrefStore before Begin or
 * StartRun, because the start reads them and may write corrected ones back. Later checks move time
 * on with Step or Frames, so that animations, delayed releases and input have taken effect before
 * they are read.
 */
#include <gtest/gtest.h>

#include "game_flow/game_manager.hpp"
#include "game_flow/gameplay_menu_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/services/pref_store.hpp"
#include "player/player_controller.hpp"
#include "scene/scene_values.hpp"
#include "world.hpp"

namespace updraft {
namespace {

TEST(GameManagerStart, FreshProfileGetsTheFirstLaunchDefaults) {
  World world;
  world.Begin();
  PrefStore& prefs = world.Prefs();
  EXPECT_EQ(prefs.GetInt("Music"), 1);
  EXPECT_EQ(prefs.GetInt("Sound"), 1);
  EXPECT_EQ(prefs.GetInt("Gems"), 10);
  EXPECT_EQ(prefs.GetInt("FirstTimeLaunch"), 2);
  GameManager& gm = world.Gm();
  EXPECT_EQ(GameManager::hasMusic, 1);
  EXPECT_EQ(GameManager::hasSounds, 1);
  EXPECT_EQ(gm.selectedPlayer, 0);
  EXPECT_EQ(gm.shields + gm.lifes + gm.headStarts + gm.boost + gm.coinsBomb + gm.magnet + gm.spawnPercent, 0);
  EXPECT_EQ(gm.timesDied, 0);
  EXPECT_FALSE(GameManager::playing);
  EXPECT_FALSE(gm.cantPress);
  EXPECT_FLOAT_EQ(gm.currentSpeed, gm.speed);
}

// One saved profile before the start and what must be left of it afterwards. The two firstTime
// fields go into the two separate launch flags.
struct FirstLaunchCase {
  const char* name;
  int firstTime;
  int firstTime2;
  int gemsBefore;
  int musicAfter;
  int gemsAfter;
};

class FirstLaunch : public testing::TestWithParam<FirstLaunchCase> {};

TEST_P(FirstLaunch, AppliesItsRules) {
  const FirstLaunchCase& c = GetParam();
  World world;
  PrefStore& prefs = world.Prefs();
  prefs.SetInt("FirstTimeLaunch", c.firstTime);
  prefs.SetInt("FirstTimeLaunch2", c.firstTime2);
  // Music starts switched off in each case, so a 1 afterwards can only have come from the start
  // itself.
  prefs.SetInt("Music", 0);
  prefs.SetInt("Gems", c.gemsBefore);
  world.Begin();
  EXPECT_EQ(prefs.GetInt("Music"), c.musicAfter);
  EXPECT_EQ(prefs.GetInt("Gems"), c.gemsAfter);
  // A flag of 0 or 1 ends as 2, while a flag already above 1 is left as it was.
  EXPECT_EQ(prefs.GetInt("FirstTimeLaunch"), c.firstTime > 1 ? c.firstTime : 2);
}

// Sound is forced on only when both flags are 0. Gems are set and not added to: 3 gems become 10
// on a first launch, not 13, and stay 3 once the flag is 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstLaunch,
    testing::Values(FirstLaunchCase{"zero_forces_audio_on", 0, 0, 0, 1, 10},
                    FirstLaunchCase{"one_keeps_audio_switches", 1, 0, 3, 0, 10},
                    FirstLaunchCase{"second_flag_keeps_audio_switches", 0, 1, 0, 0, 10},
                    FirstLaunchCase{"already_launched_changes_nothing", 2, 0, 3, 0, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameManagerStart, IntroParksTheCharacterAtItsMenuPlace) {
  World world;
  world.Begin();
  world.Step(0.65f);
  PlayerController& player = world.Player();
  EXPECT_FLOAT_EQ(player.Object().Position().x, 0.0f);
  EXPECT_FLOAT_EQ(player.Object().Position().y, -2.88f);
  EXPECT_TRUE(player.AnimBool("reset"));
  EXPECT_TRUE(world.Gm().mainMenu->ActiveSelf());
}

TEST(GameManagerStart, OnlyTheSelectedCharacterIsActive) {
  World world;
  world.Prefs().SetInt("OwnCharacterBird", 1);
  // The saved number is an index into players, so 2 must leave the third character as the only
  // active one.
  world.Prefs().SetInt("SelectedPlayer", 2);
  world.Begin();
  GameManager& gm = world.Gm();
  for (std::size_t i = 0; i < gm.players.size(); ++i)
    EXPECT_EQ(gm.players[i]->Object().ActiveSelf(), i == 2) << "character " << i;
}

TEST(GameManagerStart, ASelectedCharacterOutOfRangeFallsBackToTheFirst) {
  World world;
  // An index past the end goes back to 0 and is not cut down to the last character.
  world.Prefs().SetInt("SelectedPlayer", 9);
  world.Begin();
  EXPECT_EQ(world.Gm().selectedPlayer, 0);
  EXPECT_TRUE(world.Gm().players[0]->Object().ActiveSelf());
}

TEST(StartGame, StartsARunAndSlidesTheMenuAway) {
  World world;
  ASSERT_TRUE(world.StartRun({.settle = 0}));  // a run under way as soon as Play is pressed
  GameManager& gm = world.Gm();
  EXPECT_TRUE(gm.cantPress);
  EXPECT_FLOAT_EQ(gm.currentSpeed, gm.speed);
  EXPECT_FLOAT_EQ(gm.spawnHarderAmount, gm.spawnHarderFasterAmount);
  EXPECT_TRUE(gm.mainMenu->Get<Animator>()->GetBool("Clicked"));
  EXPECT_TRUE(world.Player().AnimBool("up"));
  EXPECT_TRUE(gm.freezeDoubleTap);
  // The two steps separate two delays: at 0.55 s double taps are allowed again while the menu is
  // still sliding, and by 1.0 s the menu is gone.
  world.Step(0.55f);
  EXPECT_FALSE(gm.freezeDoubleTap);
  EXPECT_TRUE(gm.mainMenu->ActiveSelf());
  world.Step(0.45f);
  EXPECT_FALSE(gm.mainMenu->ActiveSelf());
}

TEST(StartGame, PlayPressedTwiceStartsOneRun) {
  World world;
  ASSERT_TRUE(world.StartRun({.settle = 0}));
  GameManager& gm = world.Gm();
  gm.gameplayMenuManager->currentCoins = 7;  // a second StartGame would reset the run's coins
  world.Frames(1);
  // Called directly and not through the button, so StartGame itself has to turn the second start
  // away.
  gm.StartGame();
  EXPECT_EQ(gm.gameplayMenuManager->currentCoins, 7);
}

// Whether Play holds the run for the head-start offer: tests/shops/head_start_manager_test.cpp.

TEST(GameManagerFocus, LosingFocusInTheMainMenuPausesNothing) {
  World world;
  world.Step(1.0f);
  world.Host().SetFocus(false);
  // The loss of focus is acted on in a frame, so one must pass before the menus are checked. With
  // no run under way there is nothing to pause, unlike during the resume countdown.
  world.Frames(1);
  EXPECT_FALSE(world.Gm().pauseMenu->ActiveSelf());
  EXPECT_TRUE(world.Gm().mainMenu->ActiveSelf());
}

TEST(DevelopmentKeys, StayOffUnlessAskedFor) {
  World world;
  world.Step(0.5f);
  // The key's effect is to delete Coins, so a stored value is needed to tell a press that was
  // ignored from one that worked.
  world.Prefs().SetInt("Coins", 55);
  GameManager::developmentKeys = false;
  world.Key(Key::F);
  world.Frames(1);
  EXPECT_EQ(world.Prefs().GetInt("Coins"), 55);
  GameManager::developmentKeys = true;
  world.Key(Key::F);
  world.Frames(1);
  // The flag is static and outlives this World, so it is switched off again before the test ends.
  GameManager::developmentKeys = false;
  EXPECT_FALSE(world.Prefs().HasKey("Coins"));
}

}  // namespace
}  // namespace updraft
