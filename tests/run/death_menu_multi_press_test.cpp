// Several death-menu buttons clicked between the same two frames (a hurried player, or two
// fingers), or a second button tapped while the first one's transition still shows the menu:
// the first one acts and every other one does nothing.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "audio_ui/button.hpp"
#include "game_flow/game_manager.hpp"
#include "game_flow/gameplay_menu_manager.hpp"
#include "platform/render/camera.hpp"
#include "platform/services/pref_store.hpp"
#include "scene/scene_values.hpp"
#include "scoring/score_system.hpp"
#include "world.hpp"

namespace updraft {
namespace {

constexpr const char* kRestart = "GameplayMenuManager.Restart";
constexpr const char* kMenu = "GameplayMenuManager.Menu";
constexpr const char* kBuyRevive = "GameplayMenuManager.BuyRevive";
constexpr const char* kUseRevive = "GameplayMenuManager.UseRevive";

// What the death menu offers: a stored life, coins enough for a revive, or neither.
enum class Offer { Life, Coins, Nothing };

// A run that dies on the first saw (seed 1, middle column) and the death menu it opens.
class DeathMenuWorld {
 public:
  static constexpr int kLives = 2;
  static constexpr int kCoins = 500;

  void DieAndOpenTheDeathMenu(Offer offer) {
    if (offer == Offer::Life) world.Prefs().SetInt("Lifes", kLives);
    if (offer == Offer::Coins) world.Prefs().SetInt("Coins", kCoins);
    ASSERT_TRUE(world.StartRun({.settle = 0}));
    for (int frame = 0; frame < 60 * 20 && GameManager::playing; ++frame) world.Frames(1);
    ASSERT_FALSE(GameManager::playing) << "the run never met a hazard";
    world.Step(2.5f);
    ASSERT_TRUE(world.Gm().deadMenu->ActiveInHierarchy());
    scoreAtDeath = world.Gm().scoreSystem->score;
    ASSERT_GT(scoreAtDeath, 0);
  }

  // Clicks every active button bound to the operation (both button groups hold a restart and a
  // menu button; only the showing group's count).
  int ClickAll(std::string_view operation) {
    int clicked = 0;
    for (Button* b : ActiveButtons()) {
      if (!b->Binds(operation)) continue;
      b->Click();
      ++clicked;
    }
    return clicked;
  }

  // Where a finger would tap the active button bound to the operation.
  Vec2 ViewportOf(std::string_view operation) {
    for (Button* b : ActiveButtons())
      if (b->Binds(operation)) return world.GetScene().mainCamera->WorldToViewport(b->Object().Position()).XY();
    ADD_FAILURE() << operation << " is not offered";
    return {};
  }

  int RunningActions() {
    GameManager& gm = world.Gm();
    return gm.IsSequenceRunning("Restart2") + gm.IsSequenceRunning("Menu2") + gm.IsSequenceRunning("Revive2");
  }
  std::string Running() {
    GameManager& gm = world.Gm();
    return std::string("restart ") + (gm.IsSequenceRunning("Restart2") ? "yes" : "no") + ", menu " +
           (gm.IsSequenceRunning("Menu2") ? "yes" : "no") + ", revive " +
           (gm.IsSequenceRunning("Revive2") ? "yes" : "no");
  }

  World world;
  int scoreAtDeath = 0;

 private:
  std::vector<Button*> ActiveButtons() {
    std::vector<Button*> buttons;
    world.GetScene().FindAll(buttons);
    return buttons;
  }
};

// --- clicks between the same two frames ---------------------------------------------------------

struct MultiPress {
  const char* name;
  Offer offer;
  std::vector<const char*> clicks;  // in this order, all before the next frame
};

std::string CaseName(const testing::TestParamInfo<MultiPress>& info) { return info.param.name; }
void PrintTo(const MultiPress& c, std::ostream* os) { *os << c.name; }

class DeathMenuMultiPress : public testing::TestWithParam<MultiPress> {
 protected:
  DeathMenuWorld menu;
};

TEST_P(DeathMenuMultiPress, OnlyTheFirstClickActs) {
  const MultiPress& c = GetParam();
  menu.DieAndOpenTheDeathMenu(c.offer);
  if (HasFatalFailure()) return;
  World& world = menu.world;
  GameManager& gm = world.Gm();
  const int lifesBefore = gm.lifes;
  const int coinsBefore = world.Prefs().GetInt("Coins");
  const int runCoins = gm.gameplayMenuManager->currentCoins;

  for (const char* operation : c.clicks) ASSERT_GT(menu.ClickAll(operation), 0) << operation << " is not offered";
  EXPECT_EQ(menu.RunningActions(), 1) << menu.Running();
  world.Step(3.0f);

  const std::string_view first = c.clicks.front();
  const bool revived = first == kBuyRevive || first == kUseRevive;
  // A revive is paid once, and only when it was the first click; it takes the run's coins back
  // out of the bank, to be banked again at the next death.
  EXPECT_EQ(gm.lifes, lifesBefore - (first == kUseRevive ? 1 : 0));
  EXPECT_EQ(world.Prefs().GetInt("Lifes"), lifesBefore - (first == kUseRevive ? 1 : 0));
  EXPECT_EQ(world.Prefs().GetInt("Coins"),
            coinsBefore - (first == kBuyRevive ? values::revivePrice : 0) - (revived ? runCoins : 0));
  EXPECT_EQ(gm.justGotRevived, revived);
  EXPECT_FALSE(gm.deadMenu->ActiveInHierarchy());
  if (first == kMenu) {
    EXPECT_TRUE(gm.mainMenu->ActiveInHierarchy());
    EXPECT_FALSE(GameManager::playing);
    return;
  }
  EXPECT_FALSE(gm.mainMenu->ActiveInHierarchy());
  EXPECT_TRUE(GameManager::playing);
  // A revive goes on from the run's score; a restart starts from 0 (and has climbed little since).
  if (revived) {
    EXPECT_GE(gm.scoreSystem->score, menu.scoreAtDeath);
  } else {
    EXPECT_LT(gm.scoreSystem->score, menu.scoreAtDeath) << "the run was not restarted";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Orders, DeathMenuMultiPress,
    testing::Values(MultiPress{"RestartMenu", Offer::Nothing, {kRestart, kMenu}},
                    MultiPress{"MenuRestart", Offer::Nothing, {kMenu, kRestart}},
                    MultiPress{"RestartTwice", Offer::Nothing, {kRestart, kRestart}},
                    MultiPress{"MenuTwice", Offer::Nothing, {kMenu, kMenu}},
                    MultiPress{"UseReviveRestartMenu", Offer::Life, {kUseRevive, kRestart, kMenu}},
                    MultiPress{"UseReviveMenuRestart", Offer::Life, {kUseRevive, kMenu, kRestart}},
                    MultiPress{"RestartUseReviveMenu", Offer::Life, {kRestart, kUseRevive, kMenu}},
                    MultiPress{"RestartMenuUseRevive", Offer::Life, {kRestart, kMenu, kUseRevive}},
                    MultiPress{"MenuUseReviveRestart", Offer::Life, {kMenu, kUseRevive, kRestart}},
                    MultiPress{"MenuRestartUseRevive", Offer::Life, {kMenu, kRestart, kUseRevive}},
                    MultiPress{"UseReviveTwice", Offer::Life, {kUseRevive, kUseRevive}},
                    MultiPress{"BuyReviveRestartMenu", Offer::Coins, {kBuyRevive, kRestart, kMenu}},
                    MultiPress{"BuyReviveMenuRestart", Offer::Coins, {kBuyRevive, kMenu, kRestart}},
                    MultiPress{"RestartBuyReviveMenu", Offer::Coins, {kRestart, kBuyRevive, kMenu}},
                    MultiPress{"RestartMenuBuyRevive", Offer::Coins, {kRestart, kMenu, kBuyRevive}},
                    MultiPress{"MenuBuyReviveRestart", Offer::Coins, {kMenu, kBuyRevive, kRestart}},
                    MultiPress{"MenuRestartBuyRevive", Offer::Coins, {kMenu, kRestart, kBuyRevive}},
                    MultiPress{"BuyReviveTwice", Offer::Coins, {kBuyRevive, kBuyRevive}}),
    CaseName);

// --- a second tap while the revive's transition plays ------------------------------------------

// The transition wipe covers the menu for half a second before a revive hides it, but it takes
// no taps: the buttons under it still answer real taps.
struct LateTap {
  const char* name;
  const char* operation;
};

std::string LateTapName(const testing::TestParamInfo<LateTap>& info) { return info.param.name; }
void PrintTo(const LateTap& t, std::ostream* os) { *os << t.name; }

class DeathMenuTapDuringRevive : public testing::TestWithParam<LateTap> {
 protected:
  DeathMenuWorld menu;
};

TEST_P(DeathMenuTapDuringRevive, ASecondTapAfterReviveDoesNothing) {
  menu.DieAndOpenTheDeathMenu(Offer::Life);
  if (HasFatalFailure()) return;
  World& world = menu.world;
  GameManager& gm = world.Gm();
  const Vec2 secondTap = menu.ViewportOf(GetParam().operation);

  world.Tap(menu.ViewportOf(kUseRevive));
  ASSERT_TRUE(gm.IsSequenceRunning("Revive2")) << "the tap missed the revive button";
  world.Step(0.2f);
  ASSERT_TRUE(gm.deadMenu->ActiveInHierarchy());
  world.Tap(secondTap);
  EXPECT_EQ(menu.RunningActions(), 1) << menu.Running();

  world.Step(3.0f);
  EXPECT_TRUE(gm.justGotRevived);
  EXPECT_TRUE(GameManager::playing);
  EXPECT_FALSE(gm.mainMenu->ActiveInHierarchy());
  EXPECT_GE(gm.scoreSystem->score, menu.scoreAtDeath);
}

INSTANTIATE_TEST_SUITE_P(SecondTaps, DeathMenuTapDuringRevive,
                         testing::Values(LateTap{"Restart", kRestart}, LateTap{"Menu", kMenu}), LateTapName);

}  // namespace
}  // namespace updraft
