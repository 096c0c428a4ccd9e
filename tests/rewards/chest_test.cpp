/*
 * Opens the reward chest from the main menu and follows it through its presses: the first kicks
 * it, the second opens it and draws a prize, and a third closes the screen once the prize is out.
 * `currentState` is `s2` from the kick until the prize has burst out, then `s3`, and only in `s3`
 * does a press close the chest. Head starts and shields are saved at the second press, while coins
 * and gems are saved 2.4 s later, so the cases look at the profile on both sides of that moment.
 * The odds are replaced after `Open` and before `KickAndOpen`, which makes the random draw
 * predictable.
 */
#include <gtest/gtest.h>

#include "game_flow/game_manager.hpp"
#include "game_flow/profile_keys.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/text_label.hpp"
#include "platform/services/pref_store.hpp"
#include "rewards/chest.hpp"
#include "scoring/death_menu_world.hpp"
#include "shops/upgrades_shop_manager.hpp"
#include "world.hpp"

namespace updraft {
namespace {

using Kind = Chest::Kind;

// Two rolls and the kind on show before, with the draw they must give. `Decide` takes the rolls as
// arguments, so the odds can be checked without a scene or a random source.
struct DrawCase {
  int kindRoll;
  int amountRoll;
  Kind previous;
  Kind kind;
  int amount;
};

// Each edge of the default odds, and the kind on show passed over to the next one down.
TEST(ChestDraw, RollsGiveTheKindAndAmountOfTheOdds) {
  const Chest chest;
  // The kind roll gives gems up to 6, head starts up to 19, shields up to 49 and coins above that.
  // A kind passed over keeps its amount roll, which is then read against the new kind's odds:
  // rolls 20 and 50 with shields on show fall through to coins, where 50 lies between 20 and 69
  // and gives 150.
  const DrawCase cases[] = {
      {0, 0, Kind::Coins, Kind::Gems, 1},          {6, 69, Kind::Coins, Kind::Gems, 1},
      {6, 70, Kind::Coins, Kind::Gems, 2},         {7, 0, Kind::Coins, Kind::HeadStart, 1},
      {19, 100, Kind::Coins, Kind::HeadStart, 1},  {20, 29, Kind::Coins, Kind::Shields, 2},
      {49, 30, Kind::Coins, Kind::Shields, 3},     {50, 19, Kind::Coins, Kind::Coins, 100},
      {50, 20, Kind::Coins, Kind::Coins, 150},     {100, 69, Kind::Coins, Kind::Coins, 150},
      {100, 70, Kind::Coins, Kind::Coins, 200},    {0, 0, Kind::Gems, Kind::HeadStart, 1},
      {19, 0, Kind::Gems, Kind::HeadStart, 1},     {20, 0, Kind::Gems, Kind::Shields, 2},
      {7, 0, Kind::HeadStart, Kind::Shields, 2},   {49, 50, Kind::HeadStart, Kind::Shields, 3},
      {0, 0, Kind::HeadStart, Kind::Gems, 1},      {20, 50, Kind::Shields, Kind::Coins, 150},
      {49, 0, Kind::Shields, Kind::Coins, 100},    {19, 0, Kind::Shields, Kind::HeadStart, 1},
  };
  for (const DrawCase& c : cases) {
    const Chest::Draw draw = chest.Decide(c.kindRoll, c.amountRoll, c.previous);
    EXPECT_EQ(draw.kind, c.kind) << "rolls " << c.kindRoll << ", " << c.amountRoll;
    EXPECT_EQ(draw.amount, c.amount) << "rolls " << c.kindRoll << ", " << c.amountRoll;
  }
}

class ChestTest : public testing::Test {
 protected:
  // The two pointers lead into the scene that `world` holds, so they are taken after `Begin` and
  // last as long as the fixture.
  void SetUp() override {
    world.Begin();
    world.Step(1.0f);
    gm = &world.Gm();
    chest = gm->chestScript;
    ASSERT_NE(chest, nullptr);
  }
  void Open() {
    gm->BringChest();
    world.Frames(1);
    ASSERT_TRUE(gm->chest->ActiveInHierarchy());
    ASSERT_TRUE(gm->tap->ActiveSelf()) << "the hint shows with the chest";
  }
  // Odds that leave one kind, unless it is on show.
  void Only(Kind kind) {
    // The rolls go up to 100, so 101 catches even the highest one and 0 catches none. For coins
    // all three are 0, because coins are what remains when no other kind is taken.
    chest->gemsPercent = kind == Kind::Gems ? 101 : 0;
    chest->headStartPercent = kind == Kind::HeadStart ? 101 : 0;
    chest->shieldsPercent = kind == Kind::Shields ? 101 : 0;
  }
  // The first press moves the chest to `s2`; the second sets `pressed` and starts the draw. The
  // state does not change at the second press, so `pressed` is what tells the two apart.
  void KickAndOpen() {
    ASSERT_TRUE(world.Press("Chest.Pressed"));
    EXPECT_EQ(chest->currentState, Chest::state::s2);
    EXPECT_FALSE(gm->prizesBtn->ActiveSelf()) << "the prize list goes once the chest is kicked";
    ASSERT_TRUE(world.Press("Chest.Pressed"));
    EXPECT_TRUE(chest->pressed);
  }
  // A whole chest from the main menu and back, with odds that leave `kind`.
  Kind OpenAndClose(Kind kind) {
    Open();
    Only(kind);
    KickAndOpen();
    // Longer than the 2.4 s the prize takes; an earlier press would be ignored and the chest would
    // stay on the screen.
    world.Step(2.6f);
    const Kind shown = chest->Shown();
    world.Press("Chest.Pressed");
    world.Step(1.5f);
    EXPECT_FALSE(gm->chest->ActiveInHierarchy());
    return shown;
  }
  int Saved(std::string_view key) { return world.Prefs().GetInt(key); }

  World world;
  GameManager* gm = nullptr;
  Chest* chest = nullptr;
};

// Closed, knocked ajar by the kick, and open once the lid flies off; closed again next time.
TEST_F(ChestTest, TheChestLooksClosedKickedAndOpen) {
  Open();
  const Sprite& picture = *world.Object("chestPicture")->Get<Sprite>();
  EXPECT_EQ(picture.CurrentPicture(), "icon_chest");
  ASSERT_TRUE(world.Press("Chest.Pressed"));
  world.Step(0.3f);
  EXPECT_EQ(picture.CurrentPicture(), "chest_kicked");
  ASSERT_TRUE(world.Press("Chest.Pressed"));
  world.Step(1.0f);
  EXPECT_EQ(picture.CurrentPicture(), "chest_open");
  // With the second above this makes 3 s since the second press, so the next press finds the chest
  // open and closes it.
  world.Step(2.0f);
  world.Press("Chest.Pressed");
  world.Step(1.5f);
  Open();
  EXPECT_EQ(picture.CurrentPicture(), "icon_chest");
}

TEST_F(ChestTest, HeadStartIsSavedAtTheSecondPressAndShownOnTheUpgradesPage) {
  Open();
  Only(Kind::HeadStart);
  const int before = gm->headStarts;
  KickAndOpen();
  EXPECT_EQ(Saved(keys::HeadStarts), before + 1);
  EXPECT_EQ(gm->headStarts, before + 1);
  EXPECT_EQ(chest->titleText->Text(), "head starts");
  EXPECT_EQ(chest->amountText->Text(), "x1");
  // The upgrades page must show the new count straight away, though it has not been opened since
  // the draw.
  UpgradesShopManager* shop = chest->upgradesShopManager;
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->headStartsAmountText->Text(), "x" + std::to_string(before + 1));
}

TEST_F(ChestTest, ShieldsAreSavedAtTheSecondPressAndShownOnTheUpgradesPage) {
  Open();
  Only(Kind::Shields);
  // Fixes the amount as well as the kind: each amount roll now gives two shields, not three.
  chest->shields2Percent = 101;
  const int before = gm->shields;
  KickAndOpen();
  EXPECT_EQ(Saved(keys::Shields), before + 2);
  EXPECT_EQ(chest->upgradesShopManager->shieldsAmountText->Text(), "x" + std::to_string(before + 2));
}

TEST_F(ChestTest, CoinsArrive2Point4SecondsAfterThePress) {
  Open();
  Only(Kind::Coins);
  chest->coins100Percent = 101;
  const int before = Saved(keys::Coins);
  KickAndOpen();
  // The 2.3 s here and the 0.2 s below put the checks at 2.3 s and 2.5 s, one on each side of the
  // 2.4 s.
  world.Step(2.3f);
  EXPECT_EQ(Saved(keys::Coins), before) << "not before the burst";
  world.Step(0.2f);
  EXPECT_EQ(Saved(keys::Coins), before + 100);
  EXPECT_EQ(chest->currentState, Chest::state::s3);
}

TEST_F(ChestTest, GemsArrive2Point4SecondsAfterThePress) {
  Open();
  Only(Kind::Gems);
  chest->gem1Percent = 101;
  const int before = Saved(keys::Gems);
  KickAndOpen();
  world.Step(2.3f);
  EXPECT_EQ(Saved(keys::Gems), before);
  world.Step(0.2f);
  EXPECT_EQ(Saved(keys::Gems), before + 1);
}

TEST_F(ChestTest, APressDuringTheDrawIsIgnored) {
  Open();
  Only(Kind::HeadStart);
  KickAndOpen();
  const int saved = Saved(keys::HeadStarts);
  world.Step(1.0f);
  world.Press("Chest.Pressed");
  // Only 1.7 s have passed since the second press, so the prize is still on its way. Had the press
  // at 1.0 s been taken as a closing one, the screen would have begun to leave by now.
  world.Step(0.7f);
  EXPECT_TRUE(gm->chest->ActiveInHierarchy()) << "the screen stays during the draw";
  EXPECT_EQ(Saved(keys::HeadStarts), saved) << "no second draw";
  EXPECT_EQ(chest->currentState, Chest::state::s2);
}

// After the chest has gone the main menu must be back and `cantPress` cleared, or no button there
// would answer.
TEST_F(ChestTest, OnlyTheOpenedChestClosesTheScreen) {
  Open();
  Only(Kind::Coins);
  KickAndOpen();
  world.Step(2.6f);
  ASSERT_EQ(chest->currentState, Chest::state::s3);
  world.Press("Chest.Pressed");
  world.Step(1.5f);
  EXPECT_FALSE(gm->chest->ActiveInHierarchy());
  EXPECT_FALSE(gm->tap->ActiveSelf()) << "the hint leaves with the chest";
  EXPECT_TRUE(gm->mainMenu->ActiveSelf());
  EXPECT_FALSE(gm->cantPress);
}

// The second chest's odds leave only the kind the first gave: it is passed over.
TEST_F(ChestTest, TwoChestsInARowNeverGiveTheSameKindButCoins) {
  for (Kind kind : {Kind::Gems, Kind::HeadStart, Kind::Shields}) {
    // Coins come first to change the kind on show. Otherwise the kind left by the last round could
    // be the one wanted next, and it would be passed over too early.
    EXPECT_EQ(OpenAndClose(Kind::Coins), Kind::Coins);
    EXPECT_EQ(OpenAndClose(kind), kind);
    // The same odds as the line before, but now that kind is the one on show.
    EXPECT_NE(OpenAndClose(kind), kind);
  }
  EXPECT_EQ(OpenAndClose(Kind::Coins), Kind::Coins);
  EXPECT_EQ(OpenAndClose(Kind::Coins), Kind::Coins) << "coins may come twice";
}

// Opening the panel hides the chest and its hint, and closing it brings the chest back with the
// prize list button, so the player can still kick it.
TEST_F(ChestTest, ThePrizesPanelTakesThePlaceOfTheChest) {
  Open();
  ASSERT_TRUE(world.Press("GameManager.BringPrizesMenu"));
  EXPECT_TRUE(gm->prizesMenu->ActiveSelf());
  EXPECT_FALSE(gm->chest->ActiveSelf());
  EXPECT_FALSE(gm->tap->ActiveSelf());
  ASSERT_TRUE(world.Press("GameManager.ClosePrizesMenu"));
  EXPECT_FALSE(gm->prizesMenu->ActiveSelf());
  EXPECT_TRUE(gm->chest->ActiveSelf());
  EXPECT_TRUE(gm->prizesBtn->ActiveSelf());
}

}  // namespace
}  // namespace updraft

namespace updraft {
namespace {

// While the free gems wait, the main menu offers the chest for an advert; watched to the end, the
// advert opens the chest screen a moment later.
TEST(ChestAdvert, AWatchedChestAdvertOpensTheChest) {
  World world;
  // A start one minute before the fake clock's present leaves the gem timer counting. With nothing
  // saved the gems would be due at once, and the menu would not offer the chest for an advert.
  world.Prefs().SetString("LastAdGem", Clock::FormatTicks(FakeClock::kDefaultStart - 60 * Clock::kTicksPerSecond));
  world.Begin();
  world.Step(1.5f);
  GameManager& gm = world.Gm();
  ASSERT_TRUE(gm.chestAd->ActiveSelf()) << "an advert is ready and the gems are not due";
  ASSERT_TRUE(world.Press("AdManager.ShowChestAd"));
  world.Step(1.0f);
  // Counts the adverts really shown, so the chest cannot have opened without one.
  EXPECT_EQ(Ads(world).ShownCount("rewardedVideo"), 1);
  EXPECT_TRUE(gm.chest->ActiveSelf());
  EXPECT_FALSE(gm.mainMenu->ActiveSelf());
}

}  // namespace
}  // namespace updraft
