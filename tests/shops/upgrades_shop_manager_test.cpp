/*
 * Presses the buttons of the upgrades page in a whole game world and checks what happens to the
 * saved coins and levels, the labels, the bars and the thrown pieces. A test usually seeds the
 * profile, lets OpenPage begin the scene and open the page, presses a button by its operation name
 * and steps frames before it reads the result. World::Press only reports that an active button was
 * clicked, so whether anything was sold has to be read from the balance and the level. Tables of
 * pointers to members let one test body serve several rows of the page.
 */
#include "shops/upgrades_shop_manager.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "course/spawn_system.hpp"
#include "game_flow/game_manager.hpp"
#include "game_flow/gameplay_menu_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/input/key.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/text_label.hpp"
#include "platform/services/pref_store.hpp"
#include "scene/scene_values.hpp"
#include "shops/fall_from_buy_upgrade_effect.hpp"
#include "shops/shop_world.hpp"
#include "world.hpp"

namespace updraft {
namespace {

UpgradesShopManager& Shop(World& world) { return *world.Gm().upgradesShop2; }

// The page open from the main menu, standing still.
void OpenPage(World& world) {
  world.Begin();
  world.Step(1.0f);
  world.Gm().BringUpgradesShop();
  world.Step(0.5f);
  // ASSERT_TRUE returns from the function it stands in, so this helper has to return void; a
  // failure here ends OpenPage and not the test that called it.
  ASSERT_TRUE(world.Gm().upgradesShop->ActiveInHierarchy());
}

// Writes the profile and hands the same world back. It belongs before OpenPage, which begins the
// scene; a world already begun does not begin again. The second key skips the first launch's gift,
// as in ShopWorld.
World& WithCoins(World& world, int coins) {
  world.Prefs().SetInt("Coins", coins);
  world.Prefs().SetInt("FirstTimeLaunch", 2);
  return world;
}

// Counts the bars in the fill colour. A bar in neither of the two colours fails the test but does
// not stop the count. The first bar is filled at level 0, so level n shows n + 1 bars: 1 for a new
// profile, 8 at level 7.
int FilledBars(const UpgradesShopManager& shop, const UpgradesShopManager::Bars& bars) {
  int filled = 0;
  for (const Sprite* bar : bars) {
    if (bar->color == shop.fillLvlColor) ++filled;
    else EXPECT_EQ(bar->color, shop.emptyLvlColor);
  }
  return filled;
}

// A levelled row as the tests read it.
struct Row {
  const char* name;
  const char* operation;
  const char* key;
  // Pointers to members, not to objects, so that the table can be constexpr and still be applied
  // to the shop of whichever world a test has built, as in shop.*row.bars.
  UpgradesShopManager::Bars UpgradesShopManager::*bars;
  TextLabel* UpgradesShopManager::*price;
  SceneObject* UpgradesShopManager::*buyBtn;
};

// The upgrades that have levels, and so bars and a rising price. Shields, lives and head starts
// are plain counts and stay out of this table. Both the fresh profile test and the TopLevel cases
// run over it, so a row added here is covered by both.
constexpr Row kLevelled[] = {
    {"boost", "UpgradesShopManager.BuyBoost", "Boost", &UpgradesShopManager::boostLvl,
     &UpgradesShopManager::coinsToBuyBoostText, &UpgradesShopManager::boostBuyBtn},
    {"coinsBomb", "UpgradesShopManager.BuyCoinsBomb", "CoinsBomb", &UpgradesShopManager::coinsBombLvl,
     &UpgradesShopManager::coinsToBuyCoinsBombText, &UpgradesShopManager::coinBombBuyBtn},
    {"magnet", "UpgradesShopManager.BuyMagnet", "Magnet", &UpgradesShopManager::magnetLvl,
     &UpgradesShopManager::coinsToBuyMagnetText, &UpgradesShopManager::magnetBuyBtn},
    {"spawnPercent", "UpgradesShopManager.BuySpawnPercent", "SpawnPercent", &UpgradesShopManager::spawnPercentLvl,
     &UpgradesShopManager::coinsToBuySpawnPercentText, &UpgradesShopManager::spawnPercentBuyBtn},
};

TEST(UpgradesShop, AFreshProfileShowsOneBarAndTheFirstPriceOnEveryRow) {
  World world;
  OpenPage(world);
  UpgradesShopManager& shop = Shop(world);
  for (const Row& row : kLevelled) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(FilledBars(shop, shop.*row.bars), 1);
    EXPECT_EQ((shop.*row.price)->Text(), "500");
    EXPECT_TRUE((shop.*row.buyBtn)->ActiveInHierarchy());
  }
  EXPECT_EQ(shop.shieldsAmountText->Text(), "x0");
  EXPECT_EQ(shop.lifesAmountText->Text(), "x0");
  EXPECT_EQ(shop.headStartsAmountText->Text(), "x0");
  EXPECT_EQ(shop.coinsToBuyShieldText->Text(), std::to_string(values::shieldPrice));
  EXPECT_EQ(shop.coinsToBuyLifesText->Text(), std::to_string(values::lifePrice));
  EXPECT_EQ(shop.coinsToBuyHeadStartsText->Text(), std::to_string(values::headStartsPrice));
}

// Every buy of the page, with exactly its price in the bank: the coins and the key are saved
// together, and the label shows the new count.
struct ExactCase {
  const char* name;
  const char* operation;
  const char* key;
  int price;
  // The label that must change with the purchase: the count for shields, lives and head starts,
  // but the price for a levelled row, which goes from 500 to the next level's 1500.
  TextLabel* UpgradesShopManager::*shown;
  const char* shownAfter;
};

class ExactPrice : public testing::TestWithParam<ExactCase> {};

TEST_P(ExactPrice, BuysAndSavesTheCoinsAndTheKeyTogether) {
  const ExactCase& c = GetParam();
  World world;
  // The balance is the price to the coin, so a purchase that took too little would leave some
  // over, and one that asked for more would be refused.
  WithCoins(world, c.price);
  OpenPage(world);
  ASSERT_TRUE(world.Press(c.operation));
  world.Frames(1);
  EXPECT_EQ(world.Prefs().GetInt("Coins"), 0);
  EXPECT_EQ(world.Prefs().GetInt(c.key), 1);
  EXPECT_EQ(world.Gm().gameplayMenuManager->totalCoinsText, 0);
  EXPECT_EQ(world.Gm().gameplayMenuManager->coinsText->Text(), "0") << "the coin label follows";
  EXPECT_EQ((Shop(world).*c.shown)->Text(), c.shownAfter);
  EXPECT_TRUE(world.Gm().upgradesShop->ActiveInHierarchy()) << "a purchase stays on the page";
}

// The 500 and "1500" of the levelled rows are the table prices at level 0 and level 1. The names
// become part of the test names, so they have to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExactPrice,
    testing::Values(
        ExactCase{"shield", "UpgradesShopManager.BuyShield", "Shields", values::shieldPrice,
                  &UpgradesShopManager::shieldsAmountText, "x1"},
        ExactCase{"life", "UpgradesShopManager.BuyLifes", "Lifes", values::lifePrice,
                  &UpgradesShopManager::lifesAmountText, "x1"},
        ExactCase{"head_start", "UpgradesShopManager.BuyHeadStart", "HeadStarts", values::headStartsPrice,
                  &UpgradesShopManager::headStartsAmountText, "x1"},
        ExactCase{"boost", "UpgradesShopManager.BuyBoost", "Boost", 500, &UpgradesShopManager::coinsToBuyBoostText,
                  "1500"},
        ExactCase{"coin_bomb", "UpgradesShopManager.BuyCoinsBomb", "CoinsBomb", 500,
                  &UpgradesShopManager::coinsToBuyCoinsBombText, "1500"},
        ExactCase{"magnet", "UpgradesShopManager.BuyMagnet", "Magnet", 500, &UpgradesShopManager::coinsToBuyMagnetText,
                  "1500"},
        ExactCase{"spawn_percent", "UpgradesShopManager.BuySpawnPercent", "SpawnPercent", 500,
                  &UpgradesShopManager::coinsToBuySpawnPercentText, "1500"}),
    [](const auto& info) { return std::string(info.param.name); });

// The label is read with no frame stepped after the press, so the purchase itself has to update
// it.
TEST(UpgradesShop, ALifeBoughtShowsOnTheDeathMenuCount) {
  World world;
  WithCoins(world, values::lifePrice);
  OpenPage(world);
  ASSERT_TRUE(world.Press("UpgradesShopManager.BuyLifes"));
  EXPECT_EQ(world.Gm().gameplayMenuManager->totalLifesToUse->Text(), "1");
}

class TopLevel : public testing::TestWithParam<Row> {};

// Starts at saved level 6, whose price of 50000 is the whole balance, and buys level 7, the top. A
// second world then loads that level to show that the button is hidden from the start and not just
// by the purchase.
TEST_P(TopLevel, TheSixthLevelBoughtFillsTheLastBarAndHidesTheButtonForGood) {
  const Row& row = GetParam();
  World world;
  WithCoins(world, 50000);
  world.Prefs().SetInt(row.key, 6);
  OpenPage(world);
  UpgradesShopManager& shop = Shop(world);
  EXPECT_EQ((shop.*row.price)->Text(), "50000");
  ASSERT_TRUE(world.Press(row.operation));
  world.Frames(1);
  EXPECT_EQ(world.Prefs().GetInt(row.key), 7);
  EXPECT_EQ(world.Prefs().GetInt("Coins"), 0);
  EXPECT_EQ(FilledBars(shop, shop.*row.bars), 8);
  // Level 7 has no next level, and 200 is what the price table gives outside its range. The hidden
  // button is what keeps that price from being used.
  EXPECT_EQ((shop.*row.price)->Text(), "200");
  EXPECT_FALSE((shop.*row.buyBtn)->ActiveSelf());

  // Each World has its own in-memory profile, so the level is carried over by hand to play a
  // restart.
  World again;
  WithCoins(again, 1000);
  again.Prefs().SetInt(row.key, world.Prefs().GetInt(row.key));
  OpenPage(again);
  EXPECT_FALSE((Shop(again).*row.buyBtn)->ActiveSelf()) << "still hidden after a restart of the game";
  EXPECT_EQ(FilledBars(Shop(again), Shop(again).*row.bars), 8);
  // Press finds no active button for the operation. The 1000 coins would cover the 200 on the
  // label, so a sale that went through would show in the balance.
  EXPECT_FALSE(again.Press(row.operation));
  EXPECT_EQ(again.Prefs().GetInt("Coins"), 1000);
}

INSTANTIATE_TEST_SUITE_P(Rows, TopLevel, testing::ValuesIn(kLevelled),
                         [](const auto& info) { return std::string(info.param.name); });

// The sum is 500 + 1500 + 3500 + 7000 + 10000 + 30000 + 50000 = 102500, so the last purchase
// empties the bank and any wrong price on the way leaves coins over or stops the run early.
TEST(UpgradesShop, SevenLevelsCost102500InAll) {
  World world;
  WithCoins(world, 102500);
  OpenPage(world);
  UpgradesShopManager& shop = Shop(world);
  for (int level = 1; level <= 7; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    ASSERT_TRUE(world.Press("UpgradesShopManager.BuyMagnet"));
    // The frame between presses is needed: a second press within one frame buys nothing, as
    // PressGuard shows.
    world.Frames(1);
    EXPECT_EQ(world.Prefs().GetInt("Magnet"), level);
    EXPECT_EQ(FilledBars(shop, shop.magnetLvl), level + 1);
  }
  EXPECT_EQ(world.Prefs().GetInt("Coins"), 0);
  EXPECT_FALSE(world.Press("UpgradesShopManager.BuyMagnet"));
}

TEST(UpgradesShop, ThePriceTableAndWhatLiesOutsideIt) {
  // The array starts at level -1, hence the index level + 1: level 0 reads expected[1], 500, and
  // level 6 reads expected[7], 50000. Levels -1, 7 and 8 lie outside the table and give 200.
  const int expected[] = {200, 500, 1500, 3500, 7000, 10000, 30000, 50000, 200, 200};
  for (int level = -1; level <= 8; ++level)
    EXPECT_EQ(UpgradesShopManager::KnowHowMuchCoinsToBuyBtn(level), expected[level + 1]) << "level " << level;
}

TEST(UpgradesShop, TooFewCoinsTakeNothingAndOpenTheCoinsPage) {
  World world;
  WithCoins(world, 499);
  OpenPage(world);
  // True here means only that the button was there and was clicked; with 499 coins, one short of
  // the price, the shop refuses the sale.
  ASSERT_TRUE(world.Press("UpgradesShopManager.BuyBoost"));
  world.Frames(1);
  EXPECT_EQ(world.Prefs().GetInt("Coins"), 499);
  EXPECT_EQ(world.Prefs().GetInt("Boost"), 0);
  EXPECT_EQ(world.Gm().boost, 0);
  EXPECT_FALSE(world.Gm().upgradesShop->ActiveInHierarchy()) << "the switch to the coins page hides this one";
}

// Presses that must change nothing beyond one purchase.
struct GuardCase {
  const char* name;
  // Puts the open page into the state under test, just before the presses and with no frame in
  // between.
  void (*before)(World&);
  int presses;
  int boughtLevels;
};

void Nothing(World&) {}
void Dragging(World& world) { Shop(world).cantPressUpgrades = true; }
// No frame runs after CloseShop, so the page is still up and its button still takes the click
// while the closing has begun.
void Closing(World& world) { Shop(world).CloseShop(); }
void Sliding(World& world) { Shop(world).anim2->Play("shopComeAnim"); }

class PressGuard : public testing::TestWithParam<GuardCase> {};

// The balance of 5000 rules out a refusal for lack of coins: after a first level at 500, the
// remaining 4500 would still pay the 1500 of the second.
TEST_P(PressGuard, ChangesTheBalanceAndTheLevelOnceOrNotAtAll) {
  const GuardCase& c = GetParam();
  World world;
  WithCoins(world, 5000);
  OpenPage(world);
  c.before(world);
  // Each press must reach an active button, so where nothing is bought it is the shop that turned
  // the click down, not a missing button.
  for (int i = 0; i < c.presses; ++i) ASSERT_TRUE(world.Press("UpgradesShopManager.BuyBoost"));
  world.Frames(1);
  const int spent = c.boughtLevels == 1 ? 500 : 0;
  EXPECT_EQ(world.Prefs().GetInt("Coins"), 5000 - spent);
  EXPECT_EQ(world.Gm().boost, c.boughtLevels);
  EXPECT_EQ(world.Prefs().GetInt("Boost"), c.boughtLevels);
}

INSTANTIATE_TEST_SUITE_P(Cases, PressGuard,
                         testing::Values(GuardCase{"twice_in_one_frame", Nothing, 2, 1},
                                         GuardCase{"during_a_drag", Dragging, 1, 0},
                                         GuardCase{"while_the_page_closes", Closing, 1, 0},
                                         GuardCase{"while_the_page_slides_in", Sliding, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UpgradesShop, ThePageClosedAndOpenedAgainSellsAgain) {
  World world;
  WithCoins(world, 1000);
  OpenPage(world);
  Shop(world).CloseShop();
  // Long enough for the closing to finish and the page to go inactive, which the next check
  // confirms before the page is brought back.
  world.Step(1.5f);
  ASSERT_FALSE(world.Gm().upgradesShop->ActiveInHierarchy());
  world.Gm().BringUpgradesShop();
  world.Step(0.5f);
  ASSERT_TRUE(world.Press("UpgradesShopManager.BuyBoost"));
  world.Frames(1);
  EXPECT_EQ(world.Gm().boost, 1);
  EXPECT_EQ(world.Prefs().GetInt("Coins"), 500);
}

// A price label that does not read as a whole number is a broken scene: it sells nothing,
// rather than selling for nothing.
TEST(UpgradesShop, APriceLabelThatIsNotANumberSellsNothing) {
  // Covers an empty text, a word, and two numbers that are no valid price: zero would give a
  // shield away and a negative price would add coins.
  for (const char* text : {"", "free", "0", "-300"}) {
    SCOPED_TRACE(text);
    World world;
    WithCoins(world, 1000);
    OpenPage(world);
    // Changed after the page has opened, as the purchase takes its price from the label's text.
    Shop(world).coinsToBuyShieldText->SetText(text);
    ASSERT_TRUE(world.Press("UpgradesShopManager.BuyShield"));
    world.Frames(1);
    EXPECT_EQ(world.Prefs().GetInt("Coins"), 1000);
    EXPECT_EQ(world.Gm().shields, 0);
    // A bad price is not treated as too few coins, which would have switched to the coins page.
    EXPECT_TRUE(world.Gm().upgradesShop->ActiveInHierarchy());
  }
}

// Level 12 shows as the top level, with eight bars and no button; level -3 shows as level 0, with
// one bar and the first price; a count of -5 shows as x0.
TEST(UpgradesShop, BadProfileLevelsAndCountsShowInRange) {
  World world;
  world.Prefs().SetInt("Boost", 12);
  world.Prefs().SetInt("Magnet", -3);
  world.Prefs().SetInt("Shields", -5);
  OpenPage(world);
  UpgradesShopManager& shop = Shop(world);
  EXPECT_EQ(FilledBars(shop, shop.boostLvl), 8);
  EXPECT_FALSE(shop.boostBuyBtn->ActiveSelf());
  EXPECT_EQ(FilledBars(shop, shop.magnetLvl), 1);
  EXPECT_EQ(shop.coinsToBuyMagnetText->Text(), "500");
  EXPECT_EQ(shop.shieldsAmountText->Text(), "x0");
}

// Levels pushed outside the range after loading (a bug elsewhere) still never reach past the
// bars or the table.
TEST(UpgradesShop, LevelsOutOfRangeInMemoryAreHeldToTheBars) {
  World world;
  WithCoins(world, 100000);
  OpenPage(world);
  world.Gm().coinsBomb = 40;
  world.Gm().spawnPercent = -9;
  // The button is still active because the level was changed behind the page's back, after it had
  // been drawn for level 0. The click lands and buys nothing.
  EXPECT_TRUE(world.Press("UpgradesShopManager.BuyCoinsBomb"));
  ASSERT_TRUE(world.Press("UpgradesShopManager.BuySpawnPercent"));
  world.Frames(1);
  EXPECT_EQ(world.Gm().coinsBomb, 40) << "nothing is left to buy above the top level";
  EXPECT_EQ(world.Gm().spawnPercent, 1) << "a negative level buys the first";
  // The spawner's threshold is its own value plus the level, here 1.
  EXPECT_EQ(world.Gm().spawnSystem->upgradesPercent, world.Gm().spawnSystem->saveUpgradesPercent + 1);
}

TEST(UpgradesShop, SpawnPercentFeedsTheSpawnersThreshold) {
  World fresh;
  fresh.Begin();
  fresh.Frames(1);
  SpawnSystem& spawner = *fresh.Gm().spawnSystem;
  EXPECT_EQ(spawner.upgradesPercent, spawner.saveUpgradesPercent) << "level 0 leaves the spawner's own";
  EXPECT_EQ(spawner.upgradesPercent, 6);
  WithCoins(fresh, 500);
  // The scene has already begun, so the Begin inside OpenPage does nothing and the profile is not
  // loaded anew; PlusCoins gives the running wallet the coins.
  fresh.Gm().gameplayMenuManager->PlusCoins(500);
  OpenPage(fresh);
  ASSERT_TRUE(fresh.Press("UpgradesShopManager.BuySpawnPercent"));
  EXPECT_EQ(spawner.upgradesPercent, 7);

  World saved;
  saved.Prefs().SetInt("SpawnPercent", 3);
  saved.Begin();
  saved.Frames(1);
  // The spawner's own 6 plus the saved level 3.
  EXPECT_EQ(saved.Gm().spawnSystem->upgradesPercent, 9) << "the saved level applies at scene start";
}

// --- bursts ----------------------------------------------------------------------------------

// Pieces standing exactly on an icon that were not seen before: thrown this frame, before the
// physics moved them (none is reused within the few seconds a test watches).
int NewPiecesOn(World& world, const SceneObject* icon, std::set<const SceneObject*>& seen) {
  const Vec3 at = icon->Position();
  int pieces = 0;
  for (SceneObject* child : Shop(world).theParent->Children()) {
    // Inactive children are pieces waiting in the pool. Only pieces found on this icon enter the
    // set, so one set can serve several icons in the same frame.
    if (!child->ActiveSelf() || seen.count(child)) continue;
    const Vec3 p = child->Position();
    if (std::abs(p.x - at.x) > 1e-4f || std::abs(p.y - at.y) > 1e-4f) continue;
    seen.insert(child);
    ++pieces;
  }
  return pieces;
}

// Times of the bursts seen on each icon, in seconds from the start of the watch.
struct BurstLog {
  std::vector<float> shield, life;
};

// The page open with coins to spare and one purchase made this frame.
UpgradesShopManager& OpenAndBuy(World& world, const char* operation) {
  WithCoins(world, 5000);
  OpenPage(world);
  EXPECT_TRUE(world.Press(operation));
  return Shop(world);
}

// Steps one frame at a time, since a piece stands exactly on its icon only in the frame that
// throws it. The life is bought just before the frame nearest lifeAt: 0.3 s is frame 18. Frames
// count from 1, so a lifeAt that rounds to 0 or lies past the end buys no life.
BurstLog WatchBursts(World& world, float seconds, float lifeAt) {
  UpgradesShopManager& shop = Shop(world);
  BurstLog log;
  std::set<const SceneObject*> seen;
  const int frames = static_cast<int>(std::lround(seconds * 60));
  for (int f = 1; f <= frames; ++f) {
    if (f == static_cast<int>(std::lround(lifeAt * 60))) {
      EXPECT_TRUE(world.Press("UpgradesShopManager.BuyLifes"));
    }
    world.Frames(1);
    const float t = static_cast<float>(f) / 60;
    if (int n = NewPiecesOn(world, shop.shieldImgPosition, seen); n > 0) {
      EXPECT_EQ(n, UpgradesShopManager::kParticlesPerBurst);
      log.shield.push_back(t);
    }
    if (int n = NewPiecesOn(world, shop.lifesImgPosition, seen); n > 0) {
      EXPECT_EQ(n, UpgradesShopManager::kParticlesPerBurst);
      log.life.push_back(t);
    }
  }
  return log;
}

// A purchase alone throws five bursts. Here three shield bursts, the life's first and the shield's
// fourth make the shared count five, which ends the shield's chain; the life then throws five
// more, six in all. Ten bursts are thrown either way, but split 4 and 6.
TEST(UpgradesShopBursts, AShieldAndALifeShareOneCounter) {
  World world;
  OpenAndBuy(world, "UpgradesShopManager.BuyShield");
  const BurstLog log = WatchBursts(world, 1.5f, 0.3f);
  EXPECT_EQ(log.shield.size(), 4u) << "the shield's fourth burst brings the shared counter to five";
  EXPECT_EQ(log.life.size(), 6u);
  ASSERT_FALSE(log.shield.empty() || log.life.empty());
  EXPECT_GT(log.life.front(), log.shield[2]) << "the life's first burst comes after the shield's third";
  EXPECT_LT(log.life.front(), log.shield[3]);
  EXPECT_EQ(Shop(world).count1, 0);
}

TEST(UpgradesShopBursts, OnePurchaseThrowsFiveBurstsOfItsColours) {
  World world;
  UpgradesShopManager& shop = OpenAndBuy(world, "UpgradesShopManager.BuyBoost");
  // Long enough for all five bursts and too short for a piece to reach its three seconds, so every
  // piece thrown is still active: 5 bursts of 3 make 15.
  world.Step(1.0f);
  int thrown = 0;
  for (SceneObject* child : shop.theParent->Children()) {
    if (!child->ActiveSelf()) continue;
    ++thrown;
    const Color c = child->Get<Sprite>()->color;
    // Alpha is left out of the comparison because each piece draws its own.
    const bool green = c.r == shop.green.r && c.g == shop.green.g && c.b == shop.green.b;
    const bool red = c.r == shop.red.r && c.g == shop.red.g && c.b == shop.red.b;
    EXPECT_TRUE(green || red);
  }
  EXPECT_EQ(thrown, 15);
  world.Step(3.0f);
  EXPECT_EQ(shop.particlePool.Queued(), shop.particlePool.Made()) << "every piece is back after its three seconds";
  EXPECT_EQ(shop.particlePool.Made(), 20u) << "the twenty made at start were enough";
}

TEST(UpgradesShopBursts, ThePageGoingAwayEndsTheChainAndItsCounter) {
  World world;
  UpgradesShopManager& shop = OpenAndBuy(world, "UpgradesShopManager.BuyCoinsBomb");
  world.Step(0.3f);
  ASSERT_EQ(shop.count3, 2);
  world.Gm().upgradesShop->SetActive(false);
  world.Step(1.0f);
  EXPECT_EQ(shop.count3, 0);
  // Made less Queued is the number of pieces still out: two bursts of three. A third burst would
  // make it 9.
  EXPECT_EQ(shop.particlePool.Made() - shop.particlePool.Queued(), 6u) << "no burst after the page went";
}

TEST(UpgradesShopBursts, APieceFliesWithThePushItDrewAndItsLook) {
  World world;
  UpgradesShopManager& shop = OpenAndBuy(world, "UpgradesShopManager.BuyBoost");
  world.Step(0.13f);
  ASSERT_NE(shop.instance, nullptr);
  // Bound to the piece itself, since shop.instance moves on to the latest piece as later bursts
  // are thrown.
  const FallFromBuyUpgradeEffect& piece = *shop.instance;
  world.Step(0.5f);
  ExpectFlying(*piece.myRigid, piece.x, piece.y, values::burstGravityScale, 0.5f);
  EXPECT_FLOAT_EQ(piece.theSprite->color.a, piece.a);
  EXPECT_FLOAT_EQ(piece.Object().LocalScale().x, piece.size);
}

TEST(UpgradesShopBursts, AnEmptyPoolGrowsForEachPieceAsked) {
  World world;
  OpenPage(world);
  UpgradesShopManager& shop = Shop(world);
  std::vector<FallFromBuyUpgradeEffect*> taken;
  // Two more than the twenty made at start, with none given back, so the last two have to be newly
  // made and must differ from each other.
  for (int i = 0; i < 22; ++i) {
    taken.push_back(&shop.TakeParticle());
    EXPECT_EQ(shop.instance, taken.back());
  }
  EXPECT_EQ(shop.particlePool.Made(), 22u);
  EXPECT_NE(taken[20], taken[21]);
}

// --- the out-of-shields menu -------------------------------------------------------------------

TEST(UpgradesShop, AShieldInARunTakesTheBankFirstThenTheRun) {
  World world;
  WithCoins(world, 100);
  ASSERT_TRUE(world.StartRun({.course = Course::Empty, .settle = 0.5f}));
  GameplayMenuManager& wallet = *world.Gm().gameplayMenuManager;
  for (int i = 0; i < 300; ++i) wallet.addCoin();
  world.Key(Key::Space);
  world.Frames(2);
  ASSERT_TRUE(world.Gm().OutOfShieldsMenu->ActiveInHierarchy());
  Shop(world).coinsToBuyShieldText->SetText("250");
  ASSERT_TRUE(world.Press("UpgradesShopManager.BuyShieldFromOutOfShieldsMenu"));
  // If this press counted, the 150 coins left would not cover another 250 and the out-of-coins
  // menu would open, which is what the check below looks for.
  ASSERT_TRUE(world.Press("UpgradesShopManager.BuyShieldFromOutOfShieldsMenu")) << "a second press in the same frame";
  world.Frames(1);
  EXPECT_FALSE(world.Gm().OutOfCoinsMenu->ActiveInHierarchy()) << "the second press did nothing";
  EXPECT_EQ(wallet.totalCoinsText, 0);
  EXPECT_EQ(wallet.currentCoins, 150);
  EXPECT_EQ(world.Prefs().GetInt("Coins"), 0);
  EXPECT_EQ(world.Prefs().GetInt("Shields"), 1);
  EXPECT_EQ(Shop(world).outOfShieldsTotalCoins->Text(), "150");
}

}  // namespace
}  // namespace updraft
