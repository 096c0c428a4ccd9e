/*
 * Checks what one key press does on each screen of the game. A helper per screen drives a fresh
 * World there through presses, keys and stepped time, often building on the helper for the screen
 * before it. Showing turns the active menus into one word, which the parameterised test compares
 * before and after the key. The table near the end pairs each helper with a key and the two
 * expected words, and a last test looks at the stored head start instead of the screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "game_flow/counter_menu_manager.hpp"
#include "scoring/death_menu_world.hpp"

namespace updraft {
namespace {

constexpr float kPastTheCloseGuard = 0.45f;

// What the player sees in front: the frontmost menu, the resume countdown, or the run.
std::string Showing(World& world) {
  // The first match wins, so the order of these checks decides the answer when several objects are
  // active. The prize button comes before the wheel and the prizes before the chest, so the more
  // specific screen is named; a new menu belongs above whatever it can cover.
  GameManager& gm = world.Gm();
  if (gm.OutOfCoinsMenu->ActiveInHierarchy()) return "out of coins";
  if (gm.OutOfShieldsMenu->ActiveInHierarchy()) return "out of shields";
  if (gm.headStartMenu->ActiveInHierarchy()) return "head start";
  if (gm.pauseMenu->ActiveInHierarchy()) return "pause";
  if (gm.continueBtn->ActiveInHierarchy()) return "wheel prize";
  if (gm.wheel->ActiveInHierarchy()) return "wheel";
  if (gm.prizesMenu->ActiveInHierarchy()) return "prizes";
  if (gm.chest->ActiveInHierarchy()) return "chest";
  if (gm.gemAfterAdMenu->ActiveInHierarchy()) return "free gems";
  if (gm.toyMachine->ActiveInHierarchy()) return "toy machine";
  if (gm.settingsMenu->ActiveInHierarchy()) return "settings";
  if (gm.counterMenu->IsShowing()) return "countdown";
  if (gm.deadMenu->ActiveInHierarchy()) return "death menu";
  if (gm.mainMenu->ActiveInHierarchy()) return "main menu";
  // Reached only when none of the above is up, so "run" means playing with nothing in front.
  return GameManager::playing ? "run" : "nothing";
}

// A failed ASSERT in a helper marks the test failed but returns from that helper alone; its caller
// carries on. The check of the starting screen in the test body is what stops a case that never
// got there.
void Run(World& world) {
  ASSERT_TRUE(world.StartRun(kQuietRun));
  world.Step(0.5f);
  ASSERT_TRUE(world.Gm().PauseButtonShowing());
}

void Paused(World& world) {
  Run(world);
  ASSERT_TRUE(world.Press("GameManager.Pause"));
  world.Step(kPastTheCloseGuard);
}

// Half a second after resuming, the countdown must still be running for the case to begin on it.
void Countdown(World& world) {
  Paused(world);
  ASSERT_TRUE(world.Press("GameManager.ContinueAfterPaused"));
  world.Step(0.5f);
}

void DeathMenu(World& world) {
  ASSERT_TRUE(world.StartRun(kQuietRun));
  DieAndOpenMenu(world);
}

// The stored head start is written before Begin, so it is already there when StartGame is pressed
// and the offer can come up.
void HeadStartOffer(World& world) {
  world.Prefs().SetInt("HeadStarts", 1);
  world.Begin();
  world.Step(1.0f);
  ASSERT_TRUE(world.Press("GameManager.StartGame"));
  world.Step(0.3f);
}

void OutOfShields(World& world) {
  Run(world);
  world.Key(Key::Space);  // a shield asked for with none stored
  world.Step(kPastTheCloseGuard);
}

// No coins are given on the way here, and the refused shield purchase is what brings this menu up.
void OutOfCoins(World& world) {
  OutOfShields(world);
  ASSERT_TRUE(world.Press("UpgradesShopManager.BuyShieldFromOutOfShieldsMenu"));
  world.Step(kPastTheCloseGuard);
}

void MainMenu(World& world) {
  world.Begin();
  world.Step(1.0f);
}

// Takes the operation name of a main menu press and allows one second for its screen to appear.
void Opened(World& world, const char* operation) {
  MainMenu(world);
  ASSERT_TRUE(world.Press(operation));
  world.Step(1.0f);
}

void Wheel(World& world) { Opened(world, "GameManager.BringWheel"); }
void Settings(World& world) { Opened(world, "GameManager.BringSettings"); }
void ToyMachine(World& world) { Opened(world, "GameManager.BringToyMachine"); }
// Waits two seconds in all after the press, one in Opened and one here.
void FreeGems(World& world) {
  Opened(world, "AdManager.ShowGemAd");
  world.Step(1.0f);
}

void WheelTurning(World& world) {
  Wheel(world);
  ASSERT_TRUE(world.Press("Wheel.StartWheel"));
  world.Step(0.5f);
}

// The prize is looked for 14.5 seconds after the wheel starts: 0.5 in WheelTurning and 14 here.
void WheelPrize(World& world) {
  WheelTurning(world);
  world.Step(14.0f);
}

// Calls the manager directly instead of pressing a button, as the other screens do.
void ChestClosed(World& world) {
  MainMenu(world);
  world.Gm().BringChest();
  world.Step(0.2f);
}

// Opening takes two presses 0.6 seconds apart, then three seconds before the key is tried.
void ChestOpened(World& world) {
  ChestClosed(world);
  ASSERT_TRUE(world.Press("Chest.Pressed"));
  world.Step(0.6f);
  ASSERT_TRUE(world.Press("Chest.Pressed"));
  world.Step(3.0f);
}

void ChestPrizes(World& world) {
  ChestClosed(world);
  ASSERT_TRUE(world.Press("GameManager.BringPrizesMenu"));
  world.Step(0.2f);
}

// One row of the table: before and after must be words that Showing returns, spelled exactly.
struct BackCase {
  const char* name;
  void (*reach)(World&);
  const char* before;
  updraft::Key key;
  const char* after;  // 1.2 s later
};

class BackKey : public testing::TestWithParam<BackCase> {};

TEST_P(BackKey, DoesWhatTheMenusOwnButtonDoes) {
  const BackCase& c = GetParam();
  World world;
  c.reach(world);
  // Guards the setup: if the helper ended on another screen, the key's effect would say nothing
  // about this one.
  ASSERT_EQ(Showing(world), c.before);
  world.Key(c.key);
  // Long enough for menus to close, yet short enough that a resumed countdown is still showing:
  // pause_escape_resumes expects "countdown" at this point, not "run".
  world.Step(1.2f);
  EXPECT_EQ(Showing(world), c.after) << "after " << KeyName(c.key) << " on the " << c.before;
}

// Escape and the phone's Back act on whatever is in front, while P is expected to work only for
// pausing and resuming, hence its rows where nothing changes. The names become test name suffixes,
// so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackKey,
    testing::Values(BackCase{"run_escape_pauses", Run, "run", Key::Escape, "pause"},
                    BackCase{"run_phone_back_pauses", Run, "run", Key::Back, "pause"},
                    BackCase{"run_p_pauses", Run, "run", Key::P, "pause"},
                    BackCase{"pause_escape_resumes", Paused, "pause", Key::Escape, "countdown"},
                    BackCase{"pause_p_resumes", Paused, "pause", Key::P, "countdown"},
                    BackCase{"countdown_escape_pauses_again", Countdown, "countdown", Key::Escape, "pause"},
                    BackCase{"death_menu_escape_goes_to_the_menu", DeathMenu, "death menu", Key::Escape, "main menu"},
                    BackCase{"death_menu_p_does_nothing", DeathMenu, "death menu", Key::P, "death menu"},
                    BackCase{"head_start_escape_declines", HeadStartOffer, "head start", Key::Escape, "run"},
                    BackCase{"out_of_shields_escape_closes", OutOfShields, "out of shields", Key::Escape, "countdown"},
                    BackCase{"out_of_shields_p_does_nothing", OutOfShields, "out of shields", Key::P, "out of shields"},
                    BackCase{"out_of_coins_phone_back_closes", OutOfCoins, "out of coins", Key::Back, "countdown"},
                    BackCase{"main_menu_escape_does_nothing", MainMenu, "main menu", Key::Escape, "main menu"},
                    BackCase{"wheel_escape_leaves_without_a_spin", Wheel, "wheel", Key::Escape, "main menu"},
                    BackCase{"turning_wheel_escape_does_nothing", WheelTurning, "wheel", Key::Escape, "wheel"},
                    BackCase{"wheel_prize_phone_back_continues", WheelPrize, "wheel prize", Key::Back, "main menu"},
                    BackCase{"closed_chest_escape_does_nothing", ChestClosed, "chest", Key::Escape, "chest"},
                    BackCase{"opened_chest_escape_closes", ChestOpened, "chest", Key::Escape, "main menu"},
                    BackCase{"chest_prizes_escape_back_to_the_chest", ChestPrizes, "prizes", Key::Escape, "chest"},
                    BackCase{"free_gems_escape_closes", FreeGems, "free gems", Key::Escape, "main menu"},
                    BackCase{"toy_machine_escape_closes", ToyMachine, "toy machine", Key::Escape, "main menu"},
                    BackCase{"settings_phone_back_closes", Settings, "settings", Key::Back, "main menu"},
                    BackCase{"main_menu_p_does_nothing", MainMenu, "main menu", Key::P, "main menu"}),
    [](const auto& info) { return std::string(info.param.name); });

// The head start declined by back is declined, not taken: the stored one stays.
TEST(BackKeyOnTheOffer, KeepsTheStoredHeadStart) {
  World world;
  HeadStartOffer(world);
  world.Key(Key::Escape);
  world.Step(1.0f);
  // HeadStartOffer stored exactly 1, so reading 1 shows none was spent, and the boost flag shows
  // none was started.
  EXPECT_EQ(world.Prefs().GetInt("HeadStarts"), 1);
  EXPECT_FALSE(world.Player().boost);
}

}  // namespace
}  // namespace updraft
