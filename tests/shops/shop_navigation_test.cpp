/*
 * Checks how the characters, upgrades and coins pages are opened, switched and closed, and what
 * that does to the main menu, the coin buttons and the character behind them. Opening and closing
 * take time and hold locks: the game manager's cantPress guards the menu, and each page has a
 * cantPress of its own. Switching between open pages is immediate. Tests therefore act, step the
 * world by kOpened or kClosed and read the state, or step less on purpose to act in the middle of
 * a move. Operations called directly on the manager probe those moments.
 */
#include <gtest/gtest.h>

#include <string>

#include "game_flow/game_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/services/pref_store.hpp"
#include "player/player_controller.hpp"
#include "platform/render/text_label.hpp"
#include "scoring/death_menu_world.hpp"
#include "shops/coins_shop_manager.hpp"
#include "shops/shop_menu_manager2.hpp"
#include "shops/upgrades_shop_manager.hpp"
#include "shops/shop_world.hpp"

namespace updraft {
namespace {

constexpr float kOpened = 1.0f;  // a page has slid in and the menu away
constexpr float kClosed = 1.5f;  // a close has run to its end

// The order matters: PageSwitch uses these values as indices into its array of opening operations.
enum class Page { Characters, Upgrades, Coins };

SceneObject* PageObject(GameManager& gm, Page page) {
  switch (page) {
    case Page::Characters: return gm.shop;
    case Page::Upgrades: return gm.upgradesShop;
    case Page::Coins: return gm.coinsShop;
  }
  // Reached only by a value outside the enum; the cases above return for each named page.
  return nullptr;
}

// Returns a reference, so that a test can set the lock as well as read it. Coins leaves the switch
// for the last line because a reference has no null to fall back on.
bool& PageLock(GameManager& gm, Page page) {
  switch (page) {
    case Page::Characters: return gm.shop2->cantPress;
    case Page::Upgrades: return gm.upgradesShop2->cantPress;
    case Page::Coins: break;
  }
  return gm.coinsShop2->cantPress;
}

bool MenuBool(GameManager& gm, const char* parameter) { return gm.mainMenu->Get<Animator>()->GetBool(parameter); }

struct PageCase {
  const char* name;
  Page page;
  const char* open;
  const char* close;
  bool pageCoinButton;  // the pages' own coin button shows while it is open
  float unlock;         // seconds from the close to the menu buttons working again
};

class ShopPage : public testing::TestWithParam<PageCase> {};

// Walks one page through a full round trip: open, close, and then a run started from the menu,
// since a menu left in the wrong state would show only there.
TEST_P(ShopPage, OpensFromTheMainMenuAndClosesBackToIt) {
  const PageCase& c = GetParam();
  World world;
  world.Step(1.0f);
  GameManager& gm = world.Gm();
  SceneObject* page = PageObject(gm, c.page);
  ASSERT_TRUE(world.Press(c.open));
  // The lock is on at once, before the page has moved, which is what makes a second opening in
  // that time do nothing.
  EXPECT_TRUE(gm.cantPress);
  world.Step(kOpened);
  EXPECT_TRUE(page->ActiveSelf());
  EXPECT_TRUE(MenuBool(gm, "goUp"));
  EXPECT_TRUE(world.Player().openShop);
  EXPECT_FALSE(PageLock(gm, c.page));
  EXPECT_FALSE(gm.buyMoreCoinsBtn->ActiveSelf());
  // The coins page has no use for a button leading to itself, so that button stays hidden there.
  EXPECT_EQ(gm.moreCoinsBtnFromOtherMenu->ActiveSelf(), c.pageCoinButton);
  EXPECT_GT(gm.mainMenu->Children()[0]->LocalPosition().y, 6.0f) << "the menu's top has slid away";
  EXPECT_FALSE(gm.scoreSystem->newHighScoreText->Object().ActiveSelf()) << "the best score gives way to the tabs";

  ASSERT_TRUE(world.Press(c.close));
  // Set by the close of each of the three pages, although the name speaks of the upgrades menu.
  EXPECT_TRUE(gm.cantSwitchFromUpgradeMenu);
  // Stops 0.05 s before the buttons are due back: 0.5 + 0.1 - 0.05 = 0.55 s for characters and
  // coins, 0.5 + 0.35 - 0.05 = 0.80 s for upgrades. An unlock that comes too early fails the next
  // check.
  world.Step(0.5f + c.unlock - 0.05f);
  EXPECT_TRUE(gm.cantPress) << "the menu stays locked until the character is back";
  world.Step(kClosed);
  EXPECT_FALSE(page->ActiveSelf());
  EXPECT_FALSE(gm.cantPress);
  EXPECT_FALSE(MenuBool(gm, "goUp"));
  EXPECT_FALSE(world.Player().openShop);
  // The character is back on its exact parked height, not just near it.
  EXPECT_FLOAT_EQ(world.Player().Object().Position().y, PlayerController::kParkedY);
  EXPECT_TRUE(world.Player().AnimBool("reset"));
  EXPECT_TRUE(gm.buyMoreCoinsBtn->ActiveSelf());
  EXPECT_FALSE(gm.moreCoinsBtnFromOtherMenu->ActiveSelf());
  EXPECT_TRUE(gm.scoreSystem->newHighScoreText->Object().ActiveSelf());
  EXPECT_NEAR(gm.mainMenu->Children()[0]->LocalPosition().y, 0.0f, 1e-4f) << "the menu is back in place";
  ASSERT_TRUE(world.Press("GameManager.StartGame"));
  world.Step(0.5f);
  // `playing` is static, so it is read from the class and not from this world's manager.
  EXPECT_TRUE(GameManager::playing);
  EXPECT_GT(gm.mainMenu->Children()[0]->LocalPosition().y, 6.0f) << "play slides the menu away as before";
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ShopPage,
    testing::Values(
        PageCase{"characters", Page::Characters, "GameManager.BringShop", "ShopMenuManager2.CloseShop", true, 0.1f},
        PageCase{"upgrades", Page::Upgrades, "GameManager.BringUpgradesShop", "UpgradesShopManager.CloseShop", true,
                 0.35f},
        PageCase{"coins", Page::Coins, "GameManager.BringCoinsShop", "CoinsShopManager.CloseShop", false, 0.1f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShopNavigation, ASecondOpeningDuringAMoveIsIgnored) {
  World world;
  world.Step(1.0f);
  GameManager& gm = world.Gm();
  gm.BringUpgradesShop();
  // Comes in the same frame as the first opening, so the first one wins and only its page appears.
  gm.BringCoinsShop();
  world.Step(kOpened);
  EXPECT_TRUE(gm.upgradesShop->ActiveSelf());
  EXPECT_FALSE(gm.coinsShop->ActiveSelf());
}

struct SwitchCase {
  const char* name;
  Page from;
  const char* operation;
  Page to;
  bool pageCoinButton;
};

class PageSwitch : public testing::TestWithParam<SwitchCase> {};

TEST_P(PageSwitch, HidesTheOpenPageAndShowsTheOtherInPlace) {
  const SwitchCase& c = GetParam();
  World world;
  // Indexed by Page, so the entries follow the enum's order.
  const char* opens[] = {"GameManager.BringShop", "GameManager.BringUpgradesShop", "GameManager.BringCoinsShop"};
  ASSERT_TRUE(OpenShopPage(world, opens[static_cast<int>(c.from)]));
  GameManager& gm = world.Gm();
  // Locks the target page beforehand, as an earlier close may have left it. The switch has to
  // clear this, or the page would appear but not respond.
  PageLock(gm, c.to) = true;
  ASSERT_TRUE(world.Press(c.operation));
  // One frame is enough because a switch has no slide; the target stands at height 0 straight
  // away.
  world.Frames(1);
  EXPECT_FALSE(PageObject(gm, c.from)->ActiveSelf());
  EXPECT_TRUE(PageObject(gm, c.to)->ActiveSelf());
  EXPECT_FALSE(PageLock(gm, c.to));
  EXPECT_EQ(gm.moreCoinsBtnFromOtherMenu->ActiveSelf(), c.pageCoinButton);
  EXPECT_TRUE(PageObject(gm, c.to)->Get<Animator>()->IsInState("shopDontMove"));
  EXPECT_NEAR(PageObject(gm, c.to)->LocalPosition().y, 0.0f, 1e-4f);
  EXPECT_TRUE(MenuBool(gm, "goUp")) << "the main menu stays away";
}

// Covers each ordered pair of the three pages. Only the arrivals at the coins page hide the coin
// button.
INSTANTIATE_TEST_SUITE_P(
    Switches, PageSwitch,
    testing::Values(
        SwitchCase{"upgrades_to_coins", Page::Upgrades, "GameManager.FromSomeMenuToCoinsMenu", Page::Coins, false},
        SwitchCase{"characters_to_coins", Page::Characters, "GameManager.FromSomeMenuToCoinsMenu", Page::Coins, false},
        SwitchCase{"coins_to_characters", Page::Coins, "GameManager.FromSomeMenuToCharactersMenu", Page::Characters,
                   true},
        SwitchCase{"coins_to_upgrades", Page::Coins, "GameManager.FromSomeMenuToUpgradesMenu", Page::Upgrades, true},
        SwitchCase{"characters_to_upgrades", Page::Characters, "GameManager.FromSomeMenuToUpgradesMenu",
                   Page::Upgrades, true},
        SwitchCase{"upgrades_to_characters", Page::Upgrades, "GameManager.FromSomeMenuToCharactersMenu",
                   Page::Characters, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The coin button of the other pages as a purchase short of coins would use it, after the close
// has begun.
TEST(ShopNavigation, ASwitchWhileAPageClosesIsIgnored) {
  World world;
  ASSERT_TRUE(OpenShopPage(world, "GameManager.BringUpgradesShop"));
  GameManager& gm = world.Gm();
  ASSERT_TRUE(world.Press("UpgradesShopManager.CloseShop"));
  // Well inside the close, which needs up to kClosed to finish, so the page is still on its way
  // out when the switch is asked for.
  world.Step(0.2f);
  gm.FromSomeMenuToCoinsMenu();
  world.Step(kClosed);
  EXPECT_FALSE(gm.coinsShop->ActiveSelf());
  EXPECT_FALSE(gm.upgradesShop->ActiveSelf());
  // The ignored switch must not disturb the close either: it still ends with both pages gone and
  // the menu usable.
  EXPECT_FALSE(gm.cantPress);
}

TEST(ShopNavigation, ANewUpgradeBadgeKeepsTheUpgradesCloseLocked) {
  World world;
  ASSERT_TRUE(OpenShopPage(world, "GameManager.BringCoinsShop"));
  GameManager& gm = world.Gm();
  // Makes a badge when the scene has none, so the test doesn't depend on the scene's content. The
  // scene creates the object and the manager only points to it.
  if (!gm.newUpgrade) gm.newUpgrade = &world.GetScene().CreateObject("newUpgrade");
  gm.newUpgrade->SetActive(true);
  // Set by hand so that the result can tell "left alone" from "cleared". Without a badge the same
  // switch clears this lock, as PageSwitch expects.
  gm.upgradesShop2->cantPress = true;
  gm.FromSomeMenuToUpgradesMenu();
  EXPECT_TRUE(gm.upgradesShop->ActiveSelf());
  EXPECT_TRUE(gm.upgradesShop2->cantPress);
}

// A rewarded advert's end frees the menu buttons while the coins page is still open, so a page
// can be opened while the coins page closes.
TEST(ShopNavigation, ThePageOpenedWhileTheCoinsPageClosesKeepsItOpen) {
  World world;
  ASSERT_TRUE(OpenShopPage(world, "GameManager.BringCoinsShop"));
  GameManager& gm = world.Gm();
  // Skipped, so that it grants nothing (a chest watched to the end would open the chest).
  Ads(world).SetNextResult(AdResult::Skipped);
  ASSERT_TRUE(world.Press("AdManager.ShowAdFromCoinsShop"));
  // A few frames for the advert to finish and report its result; the next check confirms that it
  // has.
  world.Frames(4);
  ASSERT_FALSE(gm.cantPress) << "the advert's end frees the buttons";
  ASSERT_TRUE(world.Press("CoinsShopManager.CloseShop"));
  world.Step(0.2f);
  // Called while the coins page is closing, which is possible only because the advert released
  // cantPress early.
  gm.BringShop();
  world.Step(kClosed);
  EXPECT_TRUE(gm.coinsShop->ActiveSelf());
  EXPECT_TRUE(gm.shop->ActiveSelf());
  // The end of the coins page's close must not unlock the menu or bring the character back,
  // because another page is now open over it.
  EXPECT_TRUE(gm.cantPress);
  EXPECT_TRUE(world.Player().openShop);
  EXPECT_LT(world.Player().Object().Position().y, PlayerController::kParkedY - 1) << "not put back on its spot";
}

TEST(ShopNavigation, ATapOnTheCharacterOpensTheCharactersPage) {
  World world;
  world.Step(1.0f);
  // The tap goes to the character's place on screen, so it takes the input path and not a named
  // operation.
  world.Tap(ViewportOf(world, world.Player().Object()));
  world.Step(kOpened);
  EXPECT_TRUE(world.Gm().shop->ActiveSelf());
}

// The wallet's "+" opens the coins page from the main menu, and from the other pages their own.
TEST(ShopNavigation, TheCoinButtonsLeadToTheCoinsPage) {
  World world;
  world.Step(1.0f);
  GameManager& gm = world.Gm();
  world.Tap(ViewportOf(world, *gm.buyMoreCoinsBtn));
  world.Step(1.0f);
  ASSERT_TRUE(gm.coinsShop->ActiveSelf());
  ASSERT_TRUE(world.Press("GameManager.FromSomeMenuToCharactersMenu"));
  world.Frames(1);
  ASSERT_TRUE(gm.moreCoinsBtnFromOtherMenu->ActiveSelf());
  world.Tap(ViewportOf(world, *gm.moreCoinsBtnFromOtherMenu));
  // Checked right after the tap with no further step, because this button switches pages instead
  // of sliding one in.
  EXPECT_TRUE(gm.coinsShop->ActiveSelf());
  EXPECT_FALSE(gm.shop->ActiveSelf());
  EXPECT_FALSE(gm.moreCoinsBtnFromOtherMenu->ActiveSelf());
}

TEST(ShopNavigation, BackClosesTheOpenPage) {
  World world;
  ASSERT_TRUE(OpenShopPage(world, "GameManager.BringCoinsShop"));
  // Escape serves as the back key here and has to run the whole close, so the test waits as long
  // as for a pressed button.
  world.Key(Key::Escape);
  world.Step(kClosed);
  EXPECT_FALSE(world.Gm().coinsShop->ActiveSelf());
  EXPECT_TRUE(world.Gm().mainMenu->ActiveSelf());
}

TEST(ShopNavigation, TheDeadMenuLeadsStraightToTheUpgradesPage) {
  World world;
  ASSERT_TRUE(world.StartRun(kQuietRun));
  DieAndOpenMenu(world);
  GameManager& gm = world.Gm();
  ASSERT_TRUE(world.Press("GameManager.FromDeadMenuToUpgradeMenu"));
  // This lock covers the way out of the dead menu and makes the Menu press in the same frame have
  // no effect.
  EXPECT_TRUE(gm.cantPress2);
  ASSERT_TRUE(world.Press("GameplayMenuManager.Menu"));  // the same frame: a second way out
  world.Step(kOpened + 0.3f);
  EXPECT_FALSE(gm.deadMenu->ActiveSelf());
  EXPECT_TRUE(gm.mainMenu->ActiveSelf());
  EXPECT_TRUE(gm.upgradesShop->ActiveSelf());
  // StayUp holds the main menu out of sight although it is active again; no press on the menu sent
  // it away this time.
  EXPECT_TRUE(MenuBool(gm, "StayUp"));
  EXPECT_FALSE(MenuBool(gm, "Clicked"));
  EXPECT_GT(gm.mainMenu->Children()[0]->LocalPosition().y, 6.0f) << "the menu stays away behind the page";
  EXPECT_TRUE(gm.moreCoinsBtnFromOtherMenu->ActiveSelf());
  EXPECT_FALSE(gm.buyMoreCoinsBtn->ActiveSelf());
  EXPECT_TRUE(world.Player().openShop);
  // The character isn't put back on its spot yet, in contrast to the state after a page has
  // closed.
  EXPECT_FALSE(world.Player().AnimBool("reset"));
  EXPECT_FALSE(gm.cantPress2);
  EXPECT_FALSE(gm.cantPress);
  EXPECT_FALSE(gm.upgradesShop2->cantPress);
  EXPECT_FALSE(GameManager::playing);

  // The page was never opened from the main menu, yet closing it has to bring that menu into place
  // as usual.
  ASSERT_TRUE(world.Press("UpgradesShopManager.CloseShop"));
  world.Step(kClosed);
  EXPECT_FALSE(gm.upgradesShop->ActiveSelf());
  EXPECT_TRUE(gm.buyMoreCoinsBtn->ActiveSelf());
  EXPECT_NEAR(gm.mainMenu->Children()[0]->LocalPosition().y, 0.0f, 1e-4f);
  ASSERT_TRUE(world.Press("GameManager.StartGame"));
  world.Step(1.0f);
  EXPECT_TRUE(GameManager::playing) << "the next run starts from the menu as usual";
}

TEST(ShopNavigation, RemoveProgressEmptiesTheProfileButKeepsWhatIsLoaded) {
  World world;
  // Written before the first step so that the game loads 4; a later write would not test what was
  // loaded.
  world.Prefs().SetInt("Shields", 4);
  world.Step(1.0f);
  GameManager& gm = world.Gm();
  // Confirms the load, or the same 4 after the removal could not be told from a value that never
  // arrived.
  ASSERT_EQ(gm.shields, 4);
  gm.RemoveProgress();
  world.Frames(1);
  // The store is emptied, while the count in memory stays at 4: removing the progress doesn't
  // reset the running session.
  EXPECT_TRUE(world.Prefs().Entries().empty());
  EXPECT_EQ(gm.shields, 4);
}

}  // namespace
}  // namespace updraft
