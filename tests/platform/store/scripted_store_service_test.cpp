#include "platform/store/scripted_store_service.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input.hpp"
#include "platform/store/store_event_log.hpp"

namespace updraft {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ScriptedStoreServiceTest : public ::testing::Test {
 protected:
  std::vector<std::string> Step() {
    store.Update(1.0f / 60, input);
    return log.Take();
  }
  void Initialize() {
    store.Initialize(log, {"coins_small", "coins_big"});
    Step();
  }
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
  EXPECT_THAT(Step(), IsEmpty());
}

TEST_F(ScriptedStoreServiceTest, TheScriptedFailureAppliesToOnePurchaseOnly) {
  Initialize();
  store.SetNextFailure(PurchaseFailure::PaymentDeclined);
  EXPECT_THAT(Buy("coins_small"), ElementsAre("purchase failed coins_small PaymentDeclined"));
  EXPECT_THAT(Buy("coins_small"), ElementsAre("purchased coins_small"));
  EXPECT_EQ(store.PurchaseCount(), 1);
}

TEST_F(ScriptedStoreServiceTest, AnUnavailableProductCannotBeBought) {
  store.SetAvailable("coins_big", false);  // scripted before the store is up
  Initialize();
  ASSERT_NE(store.FindProduct("coins_big"), nullptr);
  EXPECT_FALSE(store.FindProduct("coins_big")->availableToPurchase);
  store.SetNextFailure(PurchaseFailure::UserCancelled);
  EXPECT_THAT(Buy("coins_big"), ElementsAre("purchase failed coins_big ProductUnavailable"));
  EXPECT_THAT(Buy("coins_small"), ElementsAre("purchase failed coins_small UserCancelled"))
      << "the scripted failure waits for a purchase that could have gone through";

  store.SetAvailable("coins_big", true);
  EXPECT_THAT(Buy("coins_big"), ElementsAre("purchased coins_big"));
}

TEST_F(ScriptedStoreServiceTest, AProductTheStoreDoesNotKnowIsUnavailable) {
  Initialize();
  const StoreProduct stranger{"coins_huge", "coins_huge", true};
  store.InitiatePurchase(stranger);
  EXPECT_THAT(Step(), ElementsAre("purchase failed coins_huge ProductUnavailable"));
}

TEST_F(ScriptedStoreServiceTest, BuyingBeforeTheStoreIsUpFails) {
  store.Initialize(log, {"coins_small"});
  store.InitiatePurchase({"coins_small", "coins_small", true});
  EXPECT_THAT(Step(), ElementsAre("initialized", "purchase failed coins_small PurchasingUnavailable"));
}

TEST_F(ScriptedStoreServiceTest, ASecondPurchaseBeforeTheFirstIsAnsweredIsRefused) {
  Initialize();
  store.InitiatePurchase(*store.FindProduct("coins_small"));
  store.InitiatePurchase(*store.FindProduct("coins_big"));
  EXPECT_THAT(Step(), ElementsAre("purchased coins_small", "purchase failed coins_big ExistingPurchasePending"));
}

TEST_F(ScriptedStoreServiceTest, PlatformAndRestoreAreConfigurable) {
  EXPECT_EQ(store.PlatformName(), "Linux");
  EXPECT_FALSE(store.CanRestore());
  int answers = 0;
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
      {PurchaseFailure::Unknown, "Unknown"},
  };
  for (const auto& [reason, name] : cases) EXPECT_EQ(PurchaseFailureName(reason), name);
}

}  // namespace
}  // namespace updraft
