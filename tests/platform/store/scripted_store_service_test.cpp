/*
 * Checks a store that has no window and answers as the test has told it to. A test sets failures,
 * outcomes or availability, starts a purchase, and reads the callbacks that the next Update writes
 * to the log. Delivered purchases stay in the store's book until ConfirmPurchase, and this governs
 * much of the behaviour here: redelivery, the refusal to sell the same product again, and what a
 * later session finds. The book can also be kept in a file, which has to be named before
 * Initialize for a new session to pick up the old one.
 */
#include "platform/store/scripted_store_service.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "faults/scratch_folder.hpp"
#include "platform/input/input.hpp"
#include "platform/services/log.hpp"
#include "platform/store/store_event_log.hpp"

namespace updraft {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Leaves the store uninitialized, because several tests must script it or name its book before it
// comes up. The others call Initialize first.
class ScriptedStoreServiceTest : public ::testing::Test {
 protected:
  std::vector<std::string> Step() {
    store.Update(1.0f / 60, input);
    return log.Take();
  }
  // Step takes the "initialized" line out of the log, so Buy can expect an empty log straight
  // afterwards.
  void Initialize() {
    store.Initialize(log, {"coins_small", "coins_big"});
    Step();
  }
  // Returns every event of the update that follows the request, which can be more than the answer
  // to this purchase. The null case is an EXPECT with a plain return because gtest's ASSERT macros
  // cannot be used in a function that returns a value.
  std::vector<std::string> Buy(const char* id) {
    const StoreProduct* product = store.FindProduct(id);
    EXPECT_NE(product, nullptr) << id;
    if (!product) return {};
    store.InitiatePurchase(*product);
    EXPECT_THAT(log.events, IsEmpty()) << "callbacks come only from Update";
    return Step();
  }

  ScriptedStoreService store;
  StoreEventLog log;
  Input input;
};

TEST_F(ScriptedStoreServiceTest, InitializesAtTheNextUpdate) {
  store.Initialize(log, {"coins_small"});
  EXPECT_FALSE(store.IsInitialized());
  EXPECT_THAT(log.events, IsEmpty());
  EXPECT_EQ(store.FindProduct("coins_small"), nullptr) << "no products before the store is up";

  EXPECT_THAT(Step(), ElementsAre("initialized"));
  EXPECT_TRUE(store.IsInitialized());
  // The second update is silent, so coming up is reported once and not on every frame.
  EXPECT_THAT(Step(), IsEmpty());
}

TEST_F(ScriptedStoreServiceTest, KnowsTheGivenConsumablesUnderTheirOwnIds) {
  Initialize();
  const StoreProduct* product = store.FindProduct("coins_big");
  ASSERT_NE(product, nullptr);
  EXPECT_EQ(product->id, "coins_big");
  EXPECT_EQ(product->storeSpecificId, "coins_big");
  EXPECT_TRUE(product->availableToPurchase);
  EXPECT_EQ(store.FindProduct("coins_huge"), nullptr);
  EXPECT_EQ(store.FindProduct(""), nullptr);
}

TEST_F(ScriptedStoreServiceTest, ReportsTheInitFailureThatWasSet) {
  for (StoreInitFailure reason : {StoreInitFailure::PurchasingUnavailable, StoreInitFailure::NoProductsAvailable,
                                  StoreInitFailure::AppNotKnown}) {
    // A fresh store and listener for each reason, so that no state or event of one round can reach
    // the next.
    ScriptedStoreService failing;
    StoreEventLog heard;
    Input frame;
    failing.SetInitFailure(reason);
    failing.Initialize(heard, {"coins_small"});
    failing.Update(0, frame);
    EXPECT_THAT(heard.events, ElementsAre("init failed " + std::string(StoreInitFailureName(reason))));
    EXPECT_FALSE(failing.IsInitialized());
    EXPECT_EQ(failing.FindProduct("coins_small"), nullptr);
  }
}

TEST_F(ScriptedStoreServiceTest, MayBeInitializedAgainAfterAFailure) {
  store.SetInitFailure(StoreInitFailure::PurchasingUnavailable);
  store.Initialize(log, {"coins_small"});
  EXPECT_THAT(Step(), ElementsAre("init failed PurchasingUnavailable"));
  // Cleared before the second Initialize, which then succeeds on the same store object: a failed
  // start does not use it up.
  store.ClearInitFailure();
  store.Initialize(log, {"coins_small"});
  EXPECT_THAT(Step(), ElementsAre("initialized"));
  EXPECT_NE(store.FindProduct("coins_small"), nullptr);
}

TEST_F(ScriptedStoreServiceTest, PurchaseIsGrantedAtTheNextUpdateWithTheStoresOwnProduct) {
  Initialize();
  EXPECT_THAT(Buy("coins_small"), ElementsAre("purchased coins_small"));
  EXPECT_EQ(log.lastProduct, store.FindProduct("coins_small"));
  EXPECT_EQ(store.PurchaseCount(), 1);
  // The purchase is still unconfirmed here, yet a further update does not deliver it again. That
  // takes Redeliver, another attempt to buy the product, or a new session.
  EXPECT_THAT(Step(), IsEmpty());
}

TEST_F(ScriptedStoreServiceTest, TheScriptedFailureAppliesToOnePurchaseOnly) {
  Initialize();
  store.SetNextFailure(PurchaseFailure::PaymentDeclined);
  EXPECT_THAT(Buy("coins_small"), ElementsAre("purchase failed coins_small PaymentDeclined"));
  EXPECT_THAT(Buy("coins_small"), ElementsAre("purchased coins_small"));
  // Two attempts but a count of one, because the declined one does not count. It leaves no
  // unconfirmed purchase either, or the second attempt would have been refused as AlreadyOwned.
  EXPECT_EQ(store.PurchaseCount(), 1);
}

TEST_F(ScriptedStoreServiceTest, AnUnavailableProductCannotBeBought) {
  store.SetAvailable("coins_big", false);  // scripted before the store is up
  Initialize();
  // An unavailable product can still be found, only with its flag off, so callers must look at the
  // flag and not just test for null.
  ASSERT_NE(store.FindProduct("coins_big"), nullptr);
  EXPECT_FALSE(store.FindProduct("coins_big")->availableToPurchase);
  // Set before a purchase that is refused for another reason. That refusal must not use the
  // scripted failure up, so UserCancelled turns up at the next purchase, of coins_small.
  store.SetNextFailure(PurchaseFailure::UserCancelled);
  EXPECT_THAT(Buy("coins_big"), ElementsAre("purchase failed coins_big ProductUnavailable"));
  EXPECT_THAT(Buy("coins_small"), ElementsAre("purchase failed coins_small UserCancelled"))
      << "the scripted failure waits for a purchase that could have gone through";

  store.SetAvailable("coins_big", true);
  EXPECT_THAT(Buy("coins_big"), ElementsAre("purchased coins_big"));
}

TEST_F(ScriptedStoreServiceTest, AProductTheStoreDoesNotKnowIsUnavailable) {
  Initialize();
  // Built by hand because FindProduct returns null for an id the store was not given. Its
  // available flag is true, so the refusal comes from the id.
  const StoreProduct stranger{"coins_huge", "coins_huge", true};
  store.InitiatePurchase(stranger);
  EXPECT_THAT(Step(), ElementsAre("purchase failed coins_huge ProductUnavailable"));
}

TEST_F(ScriptedStoreServiceTest, BuyingBeforeTheStoreIsUpFails) {
  store.Initialize(log, {"coins_small"});
  store.InitiatePurchase({"coins_small", "coins_small", true});
  // One update gives both answers, the start first. The purchase fails although the store is up by
  // the time the failure is reported: what counts is its state when the purchase was asked for.
  EXPECT_THAT(Step(), ElementsAre("initialized", "purchase failed coins_small PurchasingUnavailable"));
}

TEST_F(ScriptedStoreServiceTest, ASecondPurchaseBeforeTheFirstIsAnsweredIsRefused) {
  Initialize();
  store.InitiatePurchase(*store.FindProduct("coins_small"));
  store.InitiatePurchase(*store.FindProduct("coins_big"));
  // Both requests are answered in one update, in the order they were made. The first is not
  // disturbed by the refusal of the second.
  EXPECT_THAT(Step(), ElementsAre("purchased coins_small", "purchase failed coins_big ExistingPurchasePending"));
}

TEST_F(ScriptedStoreServiceTest, PlatformAndRestoreAreConfigurable) {
  EXPECT_EQ(store.PlatformName(), "Linux");
  EXPECT_FALSE(store.CanRestore());
  int answers = 0;
  // Starts as true so that the false expected below can only have been written by the callback.
  bool restored = true;
  store.RestoreTransactions([&](bool ok) {
    ++answers;
    restored = ok;
  });
  EXPECT_EQ(answers, 0) << "answered from Update only";
  Step();
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(restored);

  store.SetPlatform("iOS", true);
  EXPECT_EQ(store.PlatformName(), "iOS");
  EXPECT_TRUE(store.CanRestore());
  store.RestoreTransactions([&](bool ok) { restored = ok; });
  Step();
  EXPECT_TRUE(restored);
  Step();
  EXPECT_TRUE(restored);
}

TEST_F(ScriptedStoreServiceTest, APurchaseIsDeliveredUntilConfirmed) {
  Initialize();
  EXPECT_THAT(Buy("coins_small"), ElementsAre("purchased coins_small"));
  // A copy, since the log overwrites lastTransaction at each purchase and the redelivery has to be
  // compared with the first delivery.
  const std::string id = log.lastTransaction;
  EXPECT_EQ(id, "scripted-1");
  EXPECT_EQ(store.Counts().unconfirmed, 1);
  store.Redeliver();
  EXPECT_THAT(Step(), ElementsAre("purchased coins_small"));
  EXPECT_EQ(log.lastTransaction, id) << "the same transaction again";
  // Confirming takes effect at once: the count falls with no Update in between, and the later
  // Redeliver finds nothing to send.
  store.ConfirmPurchase(id);
  EXPECT_EQ(store.Counts().unconfirmed, 0);
  store.Redeliver();
  EXPECT_THAT(Step(), IsEmpty());
  store.ConfirmPurchase("scripted-99");  // unknown: ignored
}

TEST_F(ScriptedStoreServiceTest, AnUnconfirmedProductIsAlreadyOwnedAndComesAgain) {
  Initialize();
  Buy("coins_small");
  // The second attempt gets two lines in one update: the refusal, then the unconfirmed purchase
  // again, so that a game which missed it gets another chance to grant and confirm it.
  EXPECT_THAT(Buy("coins_small"), ElementsAre("purchase failed coins_small AlreadyOwned", "purchased coins_small"));
  // Take empties only the events, so this list still holds the delivery from the first Buy. Both
  // entries are scripted-1: the refused attempt made no transaction of its own.
  EXPECT_THAT(log.transactions, ElementsAre("scripted-1", "scripted-1"));
  EXPECT_THAT(Buy("coins_big"), ElementsAre("purchased coins_big")) << "another product is not held up";
}

TEST_F(ScriptedStoreServiceTest, APendingPurchaseIsDeliveredOnceApproved) {
  Initialize();
  store.SetNextOutcome(ScriptedStoreService::Outcome::Pending);
  EXPECT_THAT(Buy("coins_big"), ElementsAre("deferred coins_big"));
  EXPECT_EQ(store.Counts().pending, 1);
  store.Redeliver();
  EXPECT_THAT(Step(), IsEmpty()) << "a pending purchase is not delivered";
  // The first call approves the only pending purchase and the second finds none left. Approval
  // only moves the entry from pending to unconfirmed; the callback still waits for the next
  // Update.
  EXPECT_TRUE(store.CompletePending());
  EXPECT_FALSE(store.CompletePending());
  EXPECT_THAT(Step(), ElementsAre("purchased coins_big"));
  EXPECT_EQ(store.Counts().pending, 0);
  EXPECT_EQ(store.Counts().unconfirmed, 1);
}

TEST_F(ScriptedStoreServiceTest, ADuplicateIsTheSameTransactionTwiceInOneUpdate) {
  Initialize();
  store.SetNextOutcome(ScriptedStoreService::Outcome::DeliveredTwice);
  EXPECT_THAT(Buy("coins_small"), ElementsAre("purchased coins_small", "purchased coins_small"));
  EXPECT_THAT(log.transactions, ElementsAre("scripted-1", "scripted-1"));
  // The callback came twice but one purchase was made, so a listener has to tell duplicates apart
  // by transaction id and not by counting calls.
  EXPECT_EQ(store.PurchaseCount(), 1);
}

// What a relaunch finds: the book of the last session, every unconfirmed purchase delivered
// once the store is up, and a pending one still waiting.
TEST_F(ScriptedStoreServiceTest, TheBookOutlivesTheSessionAndRedeliversAtStartUp) {
  ScratchFolder scratch("scripted-book");
  const std::string path = (scratch.Path() / "book.txt").string();
  Log bookLog;
  {
    // Lives in its own block so that the first session is destroyed before the second opens the
    // same file. Neither purchase is confirmed or approved here, which is what leaves both for the
    // next session.
    ScriptedStoreService first;
    StoreEventLog heard;
    first.KeepBookIn(path, bookLog);
    first.Initialize(heard, {"coins_small", "coins_big"});
    // Needed before the purchases, because FindProduct returns null until the store is up and its
    // result is dereferenced below.
    first.Update(0, input);
    first.InitiatePurchase(*first.FindProduct("coins_small"));
    first.Update(0, input);
    first.SetNextOutcome(ScriptedStoreService::Outcome::Pending);
    first.InitiatePurchase(*first.FindProduct("coins_big"));
    first.Update(0, input);
    ASSERT_THAT(heard.events, ElementsAre("initialized", "purchased coins_small", "deferred coins_big"));
  }
  store.KeepBookIn(path, bookLog);
  // The counts are right before Initialize, so KeepBookIn itself reads the file.
  EXPECT_EQ(store.Counts().unconfirmed, 1);
  EXPECT_EQ(store.Counts().pending, 1);
  store.Initialize(log, {"coins_small", "coins_big"});
  EXPECT_THAT(Step(), ElementsAre("initialized"));
  // Redelivery comes one update after "initialized", so the listener hears that the store is up
  // before it is handed old purchases.
  EXPECT_THAT(Step(), ElementsAre("purchased coins_small"));
  EXPECT_EQ(log.lastTransaction, "scripted-1");
  EXPECT_TRUE(store.CompletePending());
  EXPECT_THAT(Step(), ElementsAre("purchased coins_big"));
  // The number was given when the purchase was deferred in the first session, and approval in this
  // one keeps it.
  EXPECT_EQ(log.lastTransaction, "scripted-2");
}

// The event log builds its lines from these names, so a changed spelling would also break the
// expected lines in the other store tests.
TEST(StoreFailureNames, NameEveryReason) {
  EXPECT_EQ(StoreInitFailureName(StoreInitFailure::PurchasingUnavailable), "PurchasingUnavailable");
  EXPECT_EQ(StoreInitFailureName(StoreInitFailure::NoProductsAvailable), "NoProductsAvailable");
  EXPECT_EQ(StoreInitFailureName(StoreInitFailure::AppNotKnown), "AppNotKnown");
  const std::pair<PurchaseFailure, const char*> cases[] = {
      {PurchaseFailure::PurchasingUnavailable, "PurchasingUnavailable"},
      {PurchaseFailure::ExistingPurchasePending, "ExistingPurchasePending"},
      {PurchaseFailure::ProductUnavailable, "ProductUnavailable"},
      {PurchaseFailure::SignatureInvalid, "SignatureInvalid"},
      {PurchaseFailure::UserCancelled, "UserCancelled"},
      {PurchaseFailure::PaymentDeclined, "PaymentDeclined"},
      {PurchaseFailure::DuplicateTransaction, "DuplicateTransaction"},
      {PurchaseFailure::AlreadyOwned, "AlreadyOwned"},
      {PurchaseFailure::Unknown, "Unknown"},
  };
  for (const auto& [reason, name] : cases) EXPECT_EQ(PurchaseFailureName(reason), name);
}

}  // namespace
}  // namespace updraft
