/*
 * Buys packs through the purchaser against a scripted store and checks what reaches the saved
 * profile, the store's books and the screen. A purchase goes from a Buy call to the store, comes
 * back frames later as a delivery, is granted to the preference store under its transaction id,
 * and is confirmed to the store only after that save has succeeded. The tests disturb this path at
 * different points: failed saves, repeated, pending or refused purchases, odd products and ids.
 * The fixture lets the store start before anything is bought.
 */
#include "monetisation/purchaser.hpp"

#include <gtest/gtest.h>

#include <string>

#include "game_flow/game_manager.hpp"
#include "game_flow/gameplay_menu_manager.hpp"
#include "game_flow/profile_keys.hpp"
#include "platform/core/scene.hpp"
#include "platform/services/log.hpp"
#include "platform/services/memory_pref_store.hpp"
#include "platform/store/scripted_store_service.hpp"
#include "world.hpp"

namespace updraft {
namespace {

using Outcome = ScriptedStoreService::Outcome;

// The main menu with the store up and the purchaser found; purchases go through its operations.
class Purchases : public testing::Test {
 protected:
  void SetUp() override {
    world.Begin();
    world.Step(0.2f);  // the store reports its start-up
    purchaser = world.GetScene().Find<Purchaser>();
    // A fatal failure in SetUp skips the test body, so no test uses a null purchaser or buys
    // before the store is up.
    ASSERT_NE(purchaser, nullptr);
    ASSERT_TRUE(purchaser->IsInitialized());
    // Gems need not start at zero, so later checks subtract this value; coins do start at 0 and
    // are compared directly.
    startGems = Gems();
  }
  // A cast to a reference throws if the world runs on some other store, so a wrong setup cannot go
  // unnoticed.
  ScriptedStoreService& Store() { return dynamic_cast<ScriptedStoreService&>(world.Host().Store()); }
  PrefStore& Prefs() { return world.Prefs(); }
  int Coins() { return Prefs().GetInt(keys::Coins); }
  int Gems() { return Prefs().GetInt(keys::Gems); }
  int Bought() { return Prefs().GetInt(keys::SSS); }
  // The frame the store answers in, and the one after, when the purchaser confirms what it saved.
  void Settle() { world.Frames(3); }

  World world;
  Purchaser* purchaser = nullptr;
  int startGems = 0;  // a first launch's gift
};

TEST_F(Purchases, EachPackGrantsItsCoinsOrGemsOnceAndCountsThePurchase) {
  struct Case {
    void (*buy)(Purchaser&);
    int coins;
    int gems;
  };
  const Case cases[] = {
      {[](Purchaser& p) { p.Buy7500Coins(); }, 7500, 0},
      {[](Purchaser& p) { p.Buy45000Coins(); }, 45000, 0},
      {[](Purchaser& p) { p.Buy180000Coins(); }, 180000, 0},
      {[](Purchaser& p) { p.Buy500000Coins(); }, 500000, 0},
      {[](Purchaser& p) { p.Buy25Gems(); }, 0, 25},
      {[](Purchaser& p) { p.Buy300Gems(); }, 0, 300},
  };
  int count = 0;
  for (const Case& c : cases) {
    // Balances carry over from pack to pack, so each case is measured as a difference: the second
    // pack takes the coins from 7500 to 52500, a gain of 45000.
    const int coins = Coins();
    const int gems = Gems();
    // Set to something other than 0 before each purchase, so that the 0 expected below proves the
    // purchase reset it.
    Prefs().SetInt(keys::GamesBeforeLastSSS, 30);
    c.buy(*purchaser);
    Settle();
    EXPECT_EQ(Coins() - coins, c.coins) << count;
    EXPECT_EQ(Gems() - gems, c.gems) << count;
    // EXPECT_EQ evaluates its arguments once, so the count rises by one per case: the messages
    // above print the case's index from 0, while the saved number must be 1 after the first pack
    // and 6 after the last.
    EXPECT_EQ(Bought(), ++count);
    EXPECT_EQ(Prefs().GetInt(keys::GamesBeforeLastSSS), 0);
  }
  EXPECT_EQ(Prefs().TransactionCount(), 6u);
  EXPECT_EQ(Store().Counts().unconfirmed, 0) << "every purchase is confirmed once saved";
  // The four coin packs add up to 732500, and the gem packs leave that unchanged.
  EXPECT_EQ(world.Gm().gameplayMenuManager->totalCoinsText, Coins()) << "the coin label shows the new balance";
}

TEST_F(Purchases, AGrantIsConfirmedOnlyOnceTheProfileHasSavedIt) {
  auto& memory = dynamic_cast<MemoryPrefStore&>(Prefs());
  // With commits failing, the grant changes the values in memory but its transaction does not
  // count as saved, which is the state that must hold back the confirmation.
  memory.SetFailCommits(true);
  purchaser->Buy45000Coins();
  Settle();
  EXPECT_EQ(Coins(), 45000) << "granted in memory";
  EXPECT_FALSE(Prefs().TransactionSaved(Store().Book().Entries().at(0).transactionId));
  EXPECT_EQ(Store().Counts().unconfirmed, 1) << "not confirmed while the disk refuses the grant";
  EXPECT_EQ(purchaser->AwaitingConfirmation(), 1u);

  memory.SetFailCommits(false);
  // Nothing is bought or delivered again here. The frames alone must save the waiting grant and
  // confirm it, and the balance stays at 45000 instead of growing to 90000.
  world.Frames(2);
  EXPECT_EQ(Store().Counts().unconfirmed, 0);
  EXPECT_EQ(purchaser->AwaitingConfirmation(), 0u);
  EXPECT_EQ(Coins(), 45000);
}

// While a grant cannot be saved its purchase stays unconfirmed; buying the pack again meets the
// store's "already owned", which shows no panel, and the owned purchase comes again without a
// second grant.
TEST_F(Purchases, BuyingAPackStillUnconfirmedGrantsItOnlyOnce) {
  auto& memory = dynamic_cast<MemoryPrefStore&>(Prefs());
  memory.SetFailCommits(true);
  purchaser->Buy45000Coins();
  Settle();
  purchaser->Buy45000Coins();
  Settle();
  // This refusal is looked for in the log because it opens no panel.
  EXPECT_TRUE(world.GetLog().Contains("PurchaseFailureReason: AlreadyOwned"));
  EXPECT_FALSE(purchaser->failMenu->ActiveSelf());
  EXPECT_EQ(Coins(), 45000);
  EXPECT_EQ(Bought(), 1);
  memory.SetFailCommits(false);
  Settle();
  EXPECT_EQ(Store().Counts().unconfirmed, 0);
  EXPECT_EQ(Coins(), 45000);
}

// A store that delivers again (after a crash, or twice in a row) is answered without a grant.
TEST_F(Purchases, ARepeatedDeliveryIsConfirmedAndGrantsNothing) {
  // Both deliveries carry the same transaction id, and that is what marks the second as a repeat.
  Store().SetNextOutcome(Outcome::DeliveredTwice);
  purchaser->Buy25Gems();
  Settle();
  EXPECT_EQ(Gems() - startGems, 25);
  EXPECT_EQ(Bought(), 1);
  EXPECT_TRUE(world.GetLog().Contains("ProcessPurchase: repeat of transaction 'scripted-1'"));

  purchaser->Buy45000Coins();
  world.Frames(1);  // delivered, saved at the frame's end, not confirmed yet
  // The order matters: after one frame the grant is saved but still open at the store, so this
  // delivery meets a transaction the ledger already knows. Settling first would confirm it and
  // test something else.
  Store().Redeliver();
  Settle();
  EXPECT_EQ(Coins(), 45000);
  EXPECT_EQ(Bought(), 2);
  // One ledger entry for each of the two purchases, although both were delivered more than once.
  EXPECT_EQ(Prefs().TransactionCount(), 2u);
  EXPECT_EQ(Store().Counts().unconfirmed, 0);
}

TEST_F(Purchases, APendingPurchaseShowsTheNoteAndGrantsWhenApproved) {
  ASSERT_NE(purchaser->pendingNote, nullptr);
  Store().SetNextOutcome(Outcome::Pending);
  purchaser->Buy300Gems();
  world.Frames(2);
  EXPECT_TRUE(purchaser->pendingNote->ActiveSelf());
  EXPECT_FALSE(purchaser->failMenu->ActiveSelf());
  EXPECT_EQ(Gems() - startGems, 0);
  EXPECT_EQ(Store().Counts().pending, 1);
  // Only the note ends here. The purchase itself still waits at the store, as completing it below
  // shows.
  world.Step(3.0f);
  EXPECT_FALSE(purchaser->pendingNote->ActiveSelf()) << "the note goes by itself";

  // Approval arrives without a new Buy call, so the grant has to follow from the delivery alone.
  ASSERT_TRUE(Store().CompletePending());
  Settle();
  EXPECT_EQ(Gems() - startGems, 300);
  EXPECT_EQ(Bought(), 1);
  EXPECT_EQ(Store().Counts().pending, 0);
  EXPECT_EQ(Store().Counts().unconfirmed, 0);
}

TEST_F(Purchases, ACancelShowsNothingAndAFailureShowsThePanel) {
  // The cancel comes first, while the panel is closed; after the declined payment an open panel
  // could not be told from one the cancel had opened.
  Store().SetNextFailure(PurchaseFailure::UserCancelled);
  purchaser->Buy7500Coins();
  Settle();
  EXPECT_FALSE(purchaser->failMenu->ActiveSelf());
  EXPECT_TRUE(world.GetLog().Contains("PurchaseFailureReason: UserCancelled"));

  Store().SetNextFailure(PurchaseFailure::PaymentDeclined);
  purchaser->Buy7500Coins();
  Settle();
  EXPECT_TRUE(purchaser->failMenu->ActiveSelf());
  EXPECT_TRUE(world.GetLog().Contains(
      "OnPurchaseFailed: FAIL. Product: 'buy7500coins', PurchaseFailureReason: PaymentDeclined"));
  // Neither refusal may touch the coins, the purchase count or the ledger.
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Bought(), 0);
  EXPECT_EQ(Prefs().TransactionCount(), 0u);
}

TEST_F(Purchases, TheFailurePanelShowsForTwoSeconds) {
  Store().SetNextFailure(PurchaseFailure::PaymentDeclined);
  purchaser->Buy7500CoinsFromOurOfCoins();
  world.Frames(2);
  EXPECT_TRUE(purchaser->failMenu->ActiveSelf());
  EXPECT_EQ(Coins(), 0);
  world.Step(1.9f);
  EXPECT_TRUE(purchaser->failMenu->ActiveSelf());
  world.Step(0.2f);
  EXPECT_FALSE(purchaser->failMenu->ActiveSelf());
}

TEST_F(Purchases, ATapOnTheFailurePanelClosesItAtOnce) {
  Store().SetNextFailure(PurchaseFailure::PaymentDeclined);
  purchaser->Buy7500CoinsFromOurOfCoins();
  world.Frames(2);
  // Checked first, so that the closed panel below is the work of the tap and not of a panel that
  // never opened.
  ASSERT_TRUE(purchaser->failMenu->ActiveSelf());
  world.Tap({0.5f, 0.5f});
  EXPECT_FALSE(purchaser->failMenu->ActiveSelf());
}

// Deliveries no catalogue would send: the store's word is all the game has.
TEST_F(Purchases, StrangeDeliveriesAreRefusedOrGrantedOnce) {
  const StoreProduct unknown{"buy9999coins", "buy9999coins", true};
  // The delivery handler is called directly, past the store, which lets the test choose both
  // product and id. An unknown product leaves no ledger entry and does not count as a purchase.
  purchaser->OnProcessPurchase(unknown, "t-1");
  EXPECT_TRUE(world.GetLog().Contains("ProcessPurchase: FAIL. Unrecognized product: 'buy9999coins'"));
  EXPECT_EQ(Bought(), 0);
  EXPECT_EQ(Prefs().TransactionCount(), 0u);

  const StoreProduct& gems = *Store().FindProduct("buy25gems");
  // The first two deliveries share an id and the third differs only in its last character. Two
  // distinct ids give 25 + 25 = 50 gems, where counting each delivery would give 75 and comparing
  // only the first 5000 characters would give 25.
  const std::string longId(5000, 'x');
  purchaser->OnProcessPurchase(gems, longId);
  purchaser->OnProcessPurchase(gems, longId);  // twice in one frame
  purchaser->OnProcessPurchase(gems, std::string(5000, 'x') + "y");
  world.Frames(2);
  EXPECT_EQ(Gems() - startGems, 50) << "an over-long id is kept by its digest: one grant each";
  EXPECT_EQ(Prefs().TransactionCount(), 2u);

  // Nothing identifies this purchase, yet its gems are added, 50 + 25 = 75, and the log records
  // the lack of an id.
  purchaser->OnProcessPurchase(gems, "");
  world.Frames(2);
  EXPECT_EQ(Gems() - startGems, 75) << "without an id the purchase is still granted";
  EXPECT_TRUE(world.GetLog().Contains("came without a transaction id"));
}

// An id of plain characters up to kMaxTransactionId long is kept as it is, the limit included. A
// longer one, or one with a space, becomes a digest that fits the limit. Ids that differ only past
// the limit must still get different digests, so cutting off the tail would not do.
TEST(PurchaserLedgerId, KeepsPlainIdsAndDigestsTheRest) {
  EXPECT_EQ(Purchaser::LedgerId("GPA.1234-5678"), "GPA.1234-5678");
  EXPECT_EQ(Purchaser::LedgerId(""), "");
  const std::string longest(Purchaser::kMaxTransactionId, 'a');
  EXPECT_EQ(Purchaser::LedgerId(longest), longest);
  const std::string over = longest + "a";
  EXPECT_NE(Purchaser::LedgerId(over), over);
  EXPECT_LE(Purchaser::LedgerId(over).size(), Purchaser::kMaxTransactionId);
  EXPECT_NE(Purchaser::LedgerId(over), Purchaser::LedgerId(longest + "b"));
  EXPECT_NE(Purchaser::LedgerId("a b"), "a b") << "a space would let a plain id pass for a digest";
}

// The delivery is handled outside the menus too, and it must leave the running game alone.
TEST_F(Purchases, AGrantDuringARunOrWithThePageClosedLandsOnce) {
  ASSERT_TRUE(world.StartRun({Course::Empty}));
  purchaser->Buy45000Coins();
  Settle();
  EXPECT_EQ(Coins(), 45000);
  EXPECT_EQ(Bought(), 1);
  EXPECT_TRUE(GameManager::playing) << "the run goes on";
}

// Released over a pack after dragging the coins page's list: no purchase begins.
TEST_F(Purchases, NoPackIsBoughtWhileTheListIsDragged) {
  // The flag is set directly instead of by a real drag. It stops all six buttons of the page
  // before the store is asked, hence no log line and a purchase count of 0.
  purchaser->cantPressBuy = true;
  purchaser->Buy7500Coins();
  purchaser->Buy45000Coins();
  purchaser->Buy180000Coins();
  purchaser->Buy500000Coins();
  purchaser->Buy25Gems();
  purchaser->Buy300Gems();
  Settle();
  EXPECT_FALSE(world.GetLog().Contains("Purchasing product"));
  EXPECT_EQ(Store().PurchaseCount(), 0);
  // The flag is still set, but this operation goes through regardless and the count becomes 1.
  purchaser->Buy7500CoinsFromOurOfCoins();  // the out-of-coins menu has no list
  Settle();
  EXPECT_EQ(Store().PurchaseCount(), 1);
}

// The death menu's advert offer, asked as a death would ask it.
TEST_F(Purchases, ABuyerIsOfferedNoAdvertsForFiftyDeaths) {
  GameManager& gm = world.Gm();
  ASSERT_NE(gm.deadMenuSubMenu, nullptr);
  // Puts the death counter one past its threshold and the timer at ready, so that only the
  // purchase history decides. Both are set again on each call, which keeps one answer from
  // depending on the last.
  auto offered = [&](int deathsSincePurchase) {
    Prefs().SetInt(keys::GamesBeforeLastSSS, deathsSincePurchase);
    gm.timesDieBeforeAd2 = gm.timesDieBeforeAd + 1;
    gm.adTimerReady = true;
    gm.DeadMenuSubMenu();
    return gm.deadMenuSubMenu->ActiveSelf();
  };
  // The same 0 is asked again after the purchase and then gives the opposite answer, so the number
  // of deaths alone does not decide: it matters whether anything was ever bought.
  ASSERT_TRUE(offered(0)) << "no purchase yet: the offer shows";
  purchaser->Buy25Gems();
  Settle();
  EXPECT_EQ(Prefs().GetInt(keys::GamesBeforeLastSSS), 0);
  EXPECT_FALSE(offered(0));
  // The limit lies between these two: still held back at 49 deaths, offered again at 50.
  EXPECT_FALSE(offered(49));
  EXPECT_TRUE(offered(50));
}

TEST_F(Purchases, RestoreSaysItIsNotSupportedWithThePlatformsName) {
  purchaser->RestorePurchases();
  EXPECT_TRUE(world.GetLog().Contains("RestorePurchases FAIL. Not supported on this platform. Current = Linux"));
  // The same purchaser now restores, so the platform is looked up at each call and the earlier
  // refusal is not remembered. A frame passes before the log is read.
  Store().SetPlatform("IPhonePlayer", true);
  purchaser->RestorePurchases();
  world.Frames(1);
  EXPECT_TRUE(world.GetLog().Contains("RestorePurchases started ..."));
  EXPECT_TRUE(world.GetLog().Contains(
      "RestorePurchases continuing: True. If no further messages, no purchases available to restore."));
}

}  // namespace
}  // namespace updraft
