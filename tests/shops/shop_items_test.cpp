// The glasses and hats of the characters page, on the preview figure and the run character.
#include <gtest/gtest.h>

#include <string>

#include "game_flow/game_manager.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/text_label.hpp"
#include "player/player_controller.hpp"
#include "scene/scene_values.hpp"
#include "shop_world.hpp"
#include "shops/big_player.hpp"
#include "shops/shop_menu_manager2.hpp"

namespace updraft {
namespace {

// A null pointer counts as hidden, so a check on something that was never set fails or passes
// without a crash.
bool Shown(const Sprite* sprite) { return sprite && sprite->Object().ActiveSelf(); }
bool Shown(const SceneObject* object) { return object && object->ActiveSelf(); }

// What shows one kind of item: on the previewed figure and on the run character.
struct Worn {
  bool figure;
  bool runner;
  std::string picture;  // on the figure, "" when hidden
};

// Takes a snapshot, so it must be called again after each press. The figure is the previewed
// character, found through playerNum2, while the runner is the one the game manager has selected;
// the two can differ. The picture is read only when the hat is shown, which also keeps a null hat
// from being dereferenced.
Worn HatOn(ShopWorld& w) {
  ShopMenuManager2& shop = w.Shop();
  const Sprite* figure = shop.bigPlayers[static_cast<std::size_t>(shop.playerNum2)]->hat;
  return {Shown(figure), Shown(w.world.Gm().Player().hat), Shown(figure) ? figure->picture : ""};
}

TEST(CharactersPageHats, AWornHatTappedComesOffAndTappedAgainGoesBackOnForFree) {
  // An item's saved state is 0 when not owned, 1 when owned but off and 2 when worn. Keys count
  // from one and arrays and pictures from zero, so "Hat2" is hats[1] and "hat_1". With no gems in
  // the profile, putting the hat back on can only work if it is free.
  ShopWorld w({{"Hat2", 2}, {"Gems", 0}});
  ASSERT_TRUE(w.Open());
  ShopMenuManager2& shop = w.Shop();
  PlayerController& runner = w.world.Gm().Player();
  ASSERT_TRUE(w.world.Press("ShopMenuManager2.BringHatShop"));
  EXPECT_EQ(shop.currentMenu, shop.shopHat);
  EXPECT_EQ(shop.leftArrow->color, shop.disableArrow);
  EXPECT_EQ(shop.rightArrow->color, shop.disableArrow);
  ASSERT_TRUE(HatOn(w).runner);

  ASSERT_TRUE(w.world.Press("ShopMenuManager2.ChooseHat(Hat2)"));
  // The saved value and the manager's loaded array have to change together, so both are read.
  EXPECT_EQ(w.Pref("Hat2"), 1);
  EXPECT_EQ(w.world.Gm().hats[1], 1);
  EXPECT_FALSE(Shown(shop.hatsVSigns[1]));
  EXPECT_FALSE(HatOn(w).figure);
  EXPECT_FALSE(HatOn(w).runner);
  EXPECT_FALSE(Shown(shop.selectedText));

  ASSERT_TRUE(w.world.Press("ShopMenuManager2.ChooseHat(Hat2)"));
  EXPECT_EQ(w.Pref("Hat2"), 2);
  EXPECT_EQ(w.Pref("Gems"), 0);
  EXPECT_TRUE(Shown(shop.hatsVSigns[1]));
  EXPECT_TRUE(Shown(shop.selectedText));
  EXPECT_FALSE(Shown(shop.gemsBtn));
  EXPECT_EQ(HatOn(w).picture, "hat_1");
  EXPECT_TRUE(HatOn(w).runner);
  EXPECT_EQ(runner.hat->picture, "hat_1");
  EXPECT_EQ(runner.hatMask->picture, "hat_1") << "the hat's shade follows the hat";
}

TEST(CharactersPageHats, ANotOwnedHatTappedTwiceShowsThenHidesItsPreviewAndTheOldHatStaysOff) {
  // Hat1 starts worn and Hat3 is absent, which reads as not owned, so the tap on Hat3 is a preview
  // and not a change of hat.
  ShopWorld w({{"Hat1", 2}});
  ASSERT_TRUE(w.Open());
  ShopMenuManager2& shop = w.Shop();
  ASSERT_TRUE(w.world.Press("ShopMenuManager2.BringHatShop"));
  ASSERT_TRUE(w.world.Press("ShopMenuManager2.ChooseHat(Hat3)"));
  EXPECT_TRUE(Shown(shop.gemsBtn));
  EXPECT_EQ(shop.gemAmount->Text(), std::to_string(values::hatGems[2]));
  EXPECT_EQ(HatOn(w).picture, "hat_2");
  EXPECT_FALSE(HatOn(w).runner);
  // Trying on Hat3 takes Hat1 off for good: its state falls from 2 to 1, and lastVHat goes to -1,
  // meaning that no hat is worn.
  EXPECT_EQ(w.Pref("Hat1"), 1);
  EXPECT_EQ(shop.lastVHat, -1);

  ASSERT_TRUE(w.world.Press("ShopMenuManager2.ChooseHat(Hat3)"));
  EXPECT_FALSE(Shown(shop.gemsBtn));
  EXPECT_FALSE(HatOn(w).figure);
  EXPECT_FALSE(HatOn(w).runner);
  // Ending the preview doesn't restore Hat1, and the preview itself never wrote a state for Hat3.
  EXPECT_EQ(w.Pref("Hat1"), 1);
  EXPECT_EQ(w.Pref("Hat3"), 0);
}

// The caption says the tapped item is worn; an item shown for sale is not.
TEST(CharactersPageHats, WearingOneAndThenPreviewingAnotherShowsThePriceWithoutTheWornCaption) {
  ShopWorld w({{"Glasses1", 1}});
  ASSERT_TRUE(w.Open());
  ShopMenuManager2& shop = w.Shop();
  ASSERT_TRUE(w.world.Press("ShopMenuManager2.BringGlassesShop"));
  ASSERT_TRUE(w.world.Press("ShopMenuManager2.ChooseGlasses(Glasses1)"));
  // The caption has to be up before the second tap, or its absence afterwards would say nothing
  // about the preview.
  ASSERT_TRUE(Shown(shop.selectedText));
  ASSERT_TRUE(w.world.Press("ShopMenuManager2.ChooseGlasses(Glasses2)"));
  EXPECT_TRUE(Shown(shop.gemsBtn));
  EXPECT_FALSE(Shown(shop.selectedText));
  EXPECT_EQ(w.Pref("Glasses1"), 1) << "taken off for the preview";
  EXPECT_FALSE(Shown(w.world.Gm().Player().glasses));
}

// An older profile may hold two worn hats; state 9 is brought to 2 at load.
TEST(CharactersPageHats, TwoWornItemsShowTheLowerIndexOnBothFigures) {
  // Hat2 and Hat3 are both worn, so index 1 wins over 2. Glasses3 at 9 counts as worn once loaded,
  // so its index 2 wins over the 3 of Glasses4.
  ShopWorld w({{"Hat2", 2}, {"Hat3", 2}, {"Glasses3", 9}, {"Glasses4", 2}});
  ASSERT_TRUE(w.Open());
  ShopMenuManager2& shop = w.Shop();
  PlayerController& runner = w.world.Gm().Player();
  EXPECT_EQ(shop.lastVHat, 1);
  EXPECT_EQ(HatOn(w).picture, "hat_1");
  EXPECT_EQ(runner.hat->picture, "hat_1");
  EXPECT_EQ(runner.hatMask->picture, "hat_1");
  EXPECT_TRUE(Shown(shop.hatsVSigns[1]));
  // Only the winner gets a tick, although the profile marked Hat3 as worn too.
  EXPECT_FALSE(Shown(shop.hatsVSigns[2]));
  EXPECT_EQ(shop.lastVGlasses, 2);
  EXPECT_EQ(runner.glasses->picture, "glasses_2");
  EXPECT_TRUE(Shown(runner.glasses));
}

struct GemCase {
  const char* name;
  int gems;
  bool bought;
};

class CharactersPageBuyGlasses : public testing::TestWithParam<GemCase> {};

// Gems and the item's state land in one frame's save; a second press buys nothing more.
TEST_P(CharactersPageBuyGlasses, TakesTheGemsAndWearsThePairOnlyWhenTheGemsReach) {
  // Glasses1 starts worn, so the test also covers a pair that has to come off before the new one
  // is tried.
  const GemCase& c = GetParam();
  ShopWorld w({{"Gems", c.gems}, {"Glasses1", 2}});
  ASSERT_TRUE(w.Open());
  ShopMenuManager2& shop = w.Shop();
  ASSERT_TRUE(w.world.Press("ShopMenuManager2.BringGlassesShop"));
  ASSERT_TRUE(w.world.Press("ShopMenuManager2.ChooseGlasses(Glasses3)"));
  EXPECT_EQ(w.Pref("Glasses1"), 1) << "the worn pair came off for the preview";
  ASSERT_TRUE(w.world.Press("ShopMenuManager2.BuyCharacter"));
  // Called directly, before a frame passes, to stand for a double press. The "plenty" case is the
  // telling one: gems are left over there, so a second charge would show in the balance.
  shop.BuyCharacter();
  w.world.Frames(1);
  const int price = values::glassesGems[2];
  EXPECT_EQ(w.Pref("Gems"), c.bought ? c.gems - price : c.gems);
  // A refused purchase leaves the item at 0, not at 1, and the loaded array has to agree with the
  // saved value.
  EXPECT_EQ(w.Pref("Glasses3"), c.bought ? 2 : 0);
  EXPECT_EQ(w.world.Gm().glasses[2], c.bought ? 2 : 0);
  PlayerController& runner = w.world.Gm().Player();
  EXPECT_EQ(Shown(runner.glasses), c.bought);
  if (c.bought) {
    EXPECT_EQ(runner.glasses->picture, "glasses_2");
    EXPECT_TRUE(Shown(shop.glassesVSigns[2]));
    EXPECT_TRUE(Shown(shop.selectedText));
    EXPECT_FALSE(Shown(shop.gemsBtn));
  }
}

// Having exactly the price is enough and one gem less is not, which pins the comparison at its
// boundary.
INSTANTIATE_TEST_SUITE_P(Prices, CharactersPageBuyGlasses,
                         testing::Values(GemCase{"exactly_the_price", values::glassesGems[2], true},
                                         GemCase{"one_short", values::glassesGems[2] - 1, false},
                                         GemCase{"plenty", 1000, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The choice and what it wears come back in the next session of the game.
TEST(CharactersPageHats, TheBoughtCharacterAndItsGlassesRunAfterARestart) {
  // The profile holds exactly the price of the second character and of the first glasses, so both
  // purchases must charge the right currency to succeed.
  ShopWorld first({{"Coins", values::character2Coins}, {"Gems", values::glassesGems[0]}});
  ASSERT_TRUE(first.Open());
  ASSERT_TRUE(first.world.Press("ShopMenuManager2.ChooseCenterCharacter"));
  // The same operation buys characters and items; what is being previewed decides which. Here it
  // takes coins, and after the glasses are tapped it takes gems.
  ASSERT_TRUE(first.world.Press("ShopMenuManager2.BuyCharacter"));
  ASSERT_TRUE(first.world.Press("ShopMenuManager2.BringGlassesShop"));
  ASSERT_TRUE(first.world.Press("ShopMenuManager2.ChooseGlasses(Glasses1)"));
  ASSERT_TRUE(first.world.Press("ShopMenuManager2.BuyCharacter"));
  // Lets the frame's save happen before the values are copied out.
  first.world.Frames(1);

  // A fresh world stands for the restart. Only the saved keys listed below cross over, so whatever
  // the run shows must have been rebuilt from them and not from live objects of the first world,
  // which stays alive just to be read.
  World second;
  for (std::string_view key : {"FirstTimeLaunch", "Coins", "Gems", "OwnCharacterUnicorn", "SelectedPlayer", "Glasses1"})
    second.Prefs().SetInt(key, first.Pref(key));
  ASSERT_TRUE(second.StartRun({.course = Course::Empty}));
  GameManager& gm = second.Gm();
  EXPECT_EQ(gm.selectedPlayer, 1);
  EXPECT_TRUE(gm.players[1]->Object().ActiveSelf());
  EXPECT_FALSE(gm.players[0]->Object().ActiveSelf());
  EXPECT_TRUE(Shown(gm.players[1]->glasses));
  EXPECT_EQ(gm.players[1]->glasses->picture, "glasses_0");
  // The player that the world runs has to be the very object chosen from the array, not merely one
  // that looks the same.
  EXPECT_EQ(&second.Player(), gm.players[1]);
}

}  // namespace
}  // namespace updraft
