/*
 * Tests the characters page: previewing, buying, paging, closing and what a saved profile shows at
 * load. The usual path is to seed preferences through ShopWorld, open the page, press operations
 * by name and then compare the page's widgets, the game manager's live state and the saved values.
 * Two indices must be kept apart: playerNum2 is the character on show, selectedPlayer the one that
 * runs, and they differ while a locked character is previewed. Some tests call the shop directly
 * to act again within the same frame or to reach a slot that should ignore the call.
 */
#include "shops/fall_from_buy_upgrade_effect.hpp"
#include "shops/shop_menu_manager2.hpp"

#include <gtest/gtest.h>

#include <string>

#include "game_flow/game_manager.hpp"
#include "platform/render/sprite.hpp"
#include "platform/services/log.hpp"
#include "platform/render/text_label.hpp"
#include "player/player_controller.hpp"
#include "scene/scene_values.hpp"
#include "shops/big_player.hpp"
#include "shops/upgrades_shop_manager.hpp"
#include "shop_world.hpp"

namespace updraft {
namespace {

// A null pointer counts as hidden, so optional sprites can be asked about directly.
bool Shown(const Sprite* sprite) { return sprite && sprite->Object().ActiveSelf(); }
bool Shown(const SceneObject* object) { return object && object->ActiveSelf(); }

// Returns the index of the active run character, or -1 when none is active. With two active it
// marks the test as failed but goes on, and returns the later one.
int ActiveCharacter(GameManager& gm) {
  int active = -1;
  for (std::size_t i = 0; i < gm.players.size(); ++i) {
    if (!gm.players[i]->Object().ActiveSelf()) continue;
    EXPECT_EQ(active, -1) << "two run characters active";
    active = static_cast<int>(i);
  }
  return active;
}

TEST(CharactersPage, AFreshProfileHasTheTigerNoCosmeticsAndThreeLocked) {
  ShopWorld w;
  ASSERT_TRUE(w.Open());
  ShopMenuManager2& shop = w.Shop();
  GameManager& gm = w.world.Gm();
  EXPECT_EQ(gm.selectedPlayer, 0);
  EXPECT_EQ(ActiveCharacter(gm), 0);
  EXPECT_EQ(shop.bigPlayerName->Text(), "tiger");
  // Tick, lock and ownership have to agree for each slot: index 0 is ticked and open, the rest are
  // locked.
  for (int i = 0; i < ShopMenuManager2::kCharacters; ++i) {
    EXPECT_EQ(Shown(shop.vSigns[i]), i == 0) << "tick " << i;
    EXPECT_EQ(Shown(shop.locks[i]), i != 0) << "lock " << i;
    EXPECT_EQ(shop.Owns(i), i == 0) << "character " << i;
  }
  // -1 means that nothing is worn; 0 would be the first item.
  EXPECT_EQ(shop.lastVGlasses, -1);
  EXPECT_EQ(shop.lastVHat, -1);
  EXPECT_FALSE(Shown(shop.bigPlayers[0]->hat));
  EXPECT_FALSE(Shown(shop.bigPlayers[0]->glasses));
  EXPECT_FALSE(Shown(gm.Player().hat));
  EXPECT_FALSE(Shown(gm.Player().glasses));
  EXPECT_FALSE(Shown(shop.characterBtn));
  EXPECT_FALSE(Shown(shop.gemsBtn));
}

TEST(CharactersPage, ALockedCharacterIsOnlyPreviewedAndTheGlassesTabBringsTheSelectionBack) {
  ShopWorld w;
  ASSERT_TRUE(w.Open());
  ShopMenuManager2& shop = w.Shop();
  ASSERT_TRUE(w.world.Press("ShopMenuManager2.ChooseCenterCharacter"));
  // Gives the figure time to slide in before its position is checked below.
  w.world.Step(1.0f);
  EXPECT_TRUE(Shown(shop.characterBtn));
  EXPECT_EQ(shop.characterMoney->Text(), std::to_string(values::character2Coins));
  EXPECT_EQ(shop.bigPlayerName->Text(), "unicorn");
  EXPECT_EQ(shop.playerNum2, 1);
  EXPECT_TRUE(Shown(&shop.bigPlayers[1]->Object()));
  EXPECT_NEAR(shop.bigPlayers[1]->Object().LocalPosition().x, ShopMenuManager2::kFigureX, 0.01f) << "slid in";
  // Only the preview moved to 1; the selection, the run character and the saved value are still 0.
  EXPECT_EQ(w.world.Gm().selectedPlayer, 0);
  EXPECT_EQ(ActiveCharacter(w.world.Gm()), 0);
  EXPECT_EQ(w.Pref("SelectedPlayer"), 0);

  // Leaving the tab drops the unbought preview, so glasses are tried on the selected character and
  // not on a locked one.
  ASSERT_TRUE(w.world.Press("ShopMenuManager2.BringGlassesShop"));
  EXPECT_FALSE(Shown(shop.characterBtn));
  EXPECT_EQ(shop.playerNum2, 0);
  EXPECT_EQ(shop.bigPlayerName->Text(), "tiger");
  EXPECT_FALSE(Shown(&shop.bigPlayers[1]->Object()));
  EXPECT_TRUE(Shown(&shop.bigPlayers[0]->Object()));
  EXPECT_EQ(shop.currentMenu, shop.shopGlasses);
}

// Buying takes the price from the banked coins and selects the character at once; the worn
// hat came off when the character was tapped.
TEST(CharactersPage, BuyingACharacterAtExactlyItsPriceSelectsAndSavesIt) {
  // The coins match the price exactly, so the purchase must accept equality and leave 0. Hat1 and
  // Glasses2 start worn to show what the tap does to them.
  ShopWorld w({{"Coins", values::character3Coins}, {"Hat1", 2}, {"Glasses2", 2}});
  ASSERT_TRUE(w.Open());
  ShopMenuManager2& shop = w.Shop();
  GameManager& gm = w.world.Gm();
  ASSERT_TRUE(Shown(gm.Player().hat));
  ASSERT_TRUE(w.world.Press("ShopMenuManager2.ChooseRightCharacter"));
  // The items go from worn (2) to owned (1) at the tap, before anything is paid.
  EXPECT_EQ(w.Pref("Hat1"), 1);
  EXPECT_EQ(w.Pref("Glasses2"), 1);
  EXPECT_FALSE(Shown(gm.Player().hat));
  EXPECT_FALSE(Shown(gm.Player().glasses));

  ASSERT_TRUE(w.world.Press("ShopMenuManager2.BuyCharacter"));
  // The saved values are read after a frame, so that the purchase has been written.
  w.world.Frames(1);
  EXPECT_EQ(w.Pref("Coins"), 0);
  EXPECT_EQ(w.Pref("OwnCharacterBird"), 1);
  EXPECT_EQ(w.Pref("SelectedPlayer"), 2);
  EXPECT_EQ(gm.selectedPlayer, 2);
  EXPECT_EQ(ActiveCharacter(gm), 2);
  EXPECT_TRUE(Shown(shop.vSigns[2]));
  EXPECT_FALSE(Shown(shop.vSigns[0]));
  EXPECT_FALSE(Shown(shop.locks[2]));
  EXPECT_FALSE(Shown(shop.characterBtn));
  EXPECT_FALSE(Shown(gm.Player().hat)) << "the new character wears nothing";

  // A second press in the same frame, or a later one, buys nothing more.
  shop.BuyCharacter();
  shop.BuyCharacter();
  EXPECT_EQ(w.Pref("Coins"), 0);
  EXPECT_EQ(gm.selectedPlayer, 2);
}

TEST(CharactersPage, TooFewCoinsBuyNothing) {
  // One coin short is the closest refusal, the counterpart of the exact price above.
  ShopWorld w({{"Coins", values::character2Coins - 1}});
  ASSERT_TRUE(w.Open());
  ASSERT_TRUE(w.world.Press("ShopMenuManager2.ChooseCenterCharacter"));
  ASSERT_TRUE(w.world.Press("ShopMenuManager2.BuyCharacter"));
  w.world.Frames(1);
  EXPECT_EQ(w.Pref("Coins"), values::character2Coins - 1);
  EXPECT_EQ(w.Pref("OwnCharacterUnicorn"), 0);
  EXPECT_EQ(w.world.Gm().selectedPlayer, 0);
  EXPECT_TRUE(Shown(w.Shop().characterBtn)) << "still for sale";
}

TEST(CharactersPage, ABuyWhileThePageClosesChangesNothing) {
  ShopWorld w({{"Coins", values::character2Coins}});
  ASSERT_TRUE(w.Open());
  ShopMenuManager2& shop = w.Shop();
  ASSERT_TRUE(w.world.Press("ShopMenuManager2.ChooseCenterCharacter"));
  // Close and buy come in one frame with enough coins in the bank, so only the closing can be what
  // stops the purchase.
  shop.CloseShop();
  shop.BuyCharacter();
  w.world.Frames(1);
  EXPECT_EQ(w.Pref("Coins"), values::character2Coins);
  EXPECT_EQ(w.Pref("OwnCharacterUnicorn"), 0);
}

TEST(CharactersPage, TheCentreAndRightSlotsDoNothingOnTheSecondPage) {
  ShopWorld w;
  ASSERT_TRUE(w.Open());
  ShopMenuManager2& shop = w.Shop();
  ASSERT_TRUE(w.world.Press("ShopMenuManager2.RightArrowBtn"));
  w.world.Step(1.0f);
  // moveRight is true while the second page is shown; the character row then rests at kPageOffset
  // instead of 0.
  EXPECT_TRUE(shop.moveRight);
  EXPECT_NEAR(shop.shopPlayers->LocalPosition().x, ShopMenuManager2::kPageOffset, 0.01f);
  EXPECT_EQ(shop.leftArrow->color, shop.activeArrow);
  EXPECT_EQ(shop.rightArrow->color, shop.disableArrow);
  // The second page has a character only in its left slot. These two calls must leave the preview
  // at 0 instead of picking an index from the first page.
  shop.ChooseCenterCharacter();
  shop.ChooseRightCharacter();
  EXPECT_EQ(shop.playerNum2, 0);
  EXPECT_FALSE(Shown(shop.characterBtn));
  // The same slot means index 0 on the first page and index 3 here.
  shop.ChooseLeftCharacter();
  EXPECT_EQ(shop.playerNum2, 3) << "the owl's slot";
  EXPECT_EQ(shop.characterMoney->Text(), std::to_string(values::character4Coins));
  ASSERT_TRUE(w.world.Press("ShopMenuManager2.LeftArrowBtn"));
  w.world.Step(1.0f);
  EXPECT_NEAR(shop.shopPlayers->LocalPosition().x, 0, 0.01f);
}

// The characters tab opens on the page of the character it shows.
TEST(CharactersPage, TheOwlSelectedOpensTheSecondPage) {
  // The owl must be owned as well as selected; the next test shows what happens to the selection
  // without the ownership.
  ShopWorld w({{"OwnCharacterOwl", 1}, {"SelectedPlayer", 3}});
  ASSERT_TRUE(w.Open());
  ShopMenuManager2& shop = w.Shop();
  EXPECT_TRUE(shop.moveRight);
  // Compared to float precision, where the slide after an arrow press is allowed 0.01.
  EXPECT_FLOAT_EQ(shop.shopPlayers->LocalPosition().x, ShopMenuManager2::kPageOffset);
  EXPECT_EQ(shop.bigPlayerName->Text(), "owl");
  EXPECT_EQ(ActiveCharacter(w.world.Gm()), 3);
}

TEST(CharactersPage, ANotOwnedSelectionPlaysTheTiger) {
  // The saved choice of 3 has no ownership key beside it, so loading falls back to index 0 and
  // logs the value it rejected.
  ShopWorld w({{"SelectedPlayer", 3}});
  ASSERT_TRUE(w.Open());
  EXPECT_EQ(w.world.Gm().selectedPlayer, 0);
  EXPECT_EQ(ActiveCharacter(w.world.Gm()), 0);
  EXPECT_EQ(w.Shop().bigPlayerName->Text(), "tiger");
  EXPECT_TRUE(w.world.GetLog().Contains("SelectedPlayer was 3"));
}

TEST(CharactersPage, ThePurchaseThrowsFiveBurstsOfTheCharactersColours) {
  ShopWorld w({{"Coins", values::character2Coins}});
  ASSERT_TRUE(w.Open());
  ShopMenuManager2& shop = w.Shop();
  ASSERT_TRUE(w.world.Press("ShopMenuManager2.ChooseCenterCharacter"));
  ASSERT_TRUE(w.world.Press("ShopMenuManager2.BuyCharacter"));
  // Two gaps are long enough for the first burst to be counted and too short for the chain to have
  // ended.
  w.world.Step(2 * ShopMenuManager2::kBurstGap);
  EXPECT_GE(shop.count1, 1);
  // The particles belong to the upgrades page's manager, so the throw is observed there and not on
  // this page.
  UpgradesShopManager& pool = *w.world.Gm().upgradesShop2;
  ASSERT_NE(pool.instance, nullptr);
  EXPECT_TRUE(pool.instance->Object().ActiveSelf());
  // A particle fades itself: only its hue is the thrower's.
  const Color color = pool.instance->Object().Get<Sprite>()->color.WithAlpha(1);
  const PlayerController& unicorn = *w.world.Gm().players[1];
  // Alpha is set to 1 on both sides because the fade changes it. Either of the character's two
  // colours is accepted.
  EXPECT_TRUE(color == unicorn.color1.WithAlpha(1) || color == unicorn.color2.WithAlpha(1));
  w.world.Step(1.0f);
  // The counter returns to 0 at the end, so a later purchase can start a new chain from the
  // beginning.
  EXPECT_EQ(shop.count1, 0) << "the chain ends after five bursts";
  EXPECT_FALSE(shop.IsSequenceRunning("ShootStars"));
}

}  // namespace
}  // namespace updraft

namespace updraft {
namespace {

// The close slides the page away; opened again it stands in place with the selection shown.
TEST(CharactersPage, ClosedAndOpenedAgainThePageStandsInPlace) {
  ShopWorld w;
  ASSERT_TRUE(w.Open());
  ShopMenuManager2& shop = w.Shop();
  // Leaves an unbought preview of index 2 behind, which the reopened page must not show.
  ASSERT_TRUE(w.world.Press("ShopMenuManager2.ChooseRightCharacter"));
  ASSERT_TRUE(w.world.Press("ShopMenuManager2.CloseShop"));
  EXPECT_TRUE(shop.cantPress);
  // The page is switched off only when its slide has ended, so reopening waits for that.
  w.world.Step(1.5f);
  ASSERT_FALSE(w.world.Gm().shop->ActiveSelf());
  ASSERT_TRUE(w.world.Press("GameManager.BringShop"));
  w.world.Step(1.0f);
  EXPECT_FLOAT_EQ(w.world.Gm().shop->LocalPosition().y, 0);
  // The lock set by the close must be gone, or the reopened page would ignore presses.
  EXPECT_FALSE(shop.cantPress);
  EXPECT_EQ(shop.playerNum2, 0) << "the preview is back on the selected character";
  EXPECT_FALSE(Shown(shop.characterBtn));
}

}  // namespace
}  // namespace updraft
