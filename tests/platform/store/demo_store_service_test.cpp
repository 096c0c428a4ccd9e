/*
 * Checks a store whose purchase ends when the player presses a button in a window drawn over the
 * game. The tests drive one loop: InitiatePurchase opens the window, a press or back key goes into
 * the input, Update reads it and calls the listener, and the log turns each callback into a line
 * to compare. Requests alone report nothing, so a test has to run an Update before it looks for an
 * answer. The renderer is shared too, because its size decides where the buttons lie.
 */
#include "platform/store/demo_store_service.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "faults/scratch_folder.hpp"
#include "platform/ads/overlay_test_renderer.hpp"
#include "platform/services/log.hpp"
#include "platform/input/input.hpp"
#include "platform/store/store_event_log.hpp"

namespace updraft {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DemoStoreServiceTest : public ::testing::Test {
 protected:
  // The first update brings the store up, and emptying the log drops the "initialized" line, so a
  // test body sees only the events it causes itself.
  DemoStoreServiceTest() {
    store.Initialize(log, {"coins_small", "remove_ads"});
    Step();
    log.Take();
  }

  // One whole frame without a press of its own: whatever comes back was already waiting in the
  // store. Taking the events empties the log, which Ask relies on when it expects no lines.
  std::vector<std::string> Step() {
    input.BeginFrame();
    store.Update(1.0f / 60, input);
    store.DrawOverlay(renderer);
    return log.Take();
  }
  // Works only for ids given to Initialize, since the result of FindProduct is dereferenced
  // unchecked. Take earlier events first, or the check for an empty log fails for the wrong
  // reason.
  void Ask(const char* id) {
    store.InitiatePurchase(*store.FindProduct(id));
    store.DrawOverlay(renderer);  // the frame that asked draws the window
    EXPECT_TRUE(store.IsAsking());
    EXPECT_THAT(log.events, IsEmpty()) << "callbacks come only from Update";
  }
  // Takes a point in input pixels, not renderer pixels, so a button's rectangle has to go through
  // InputPointAt first. The press comes after BeginFrame so that it belongs to the frame that
  // Update reads.
  std::vector<std::string> PressAt(Vec2 inputPixels) {
    input.BeginFrame();
    input.PointerDown(inputPixels);
    store.Update(1.0f / 60, input);
    return log.Take();
  }
  PixelRect Buy() const { return DemoStoreService::ChoiceRect(DemoStoreService::Choice::Buy, renderer.width, renderer.height); }
  PixelRect Cancel() const { return DemoStoreService::ChoiceRect(DemoStoreService::Choice::Cancel, renderer.width, renderer.height); }

  DemoStoreService store;
  StoreEventLog log;
  Input input;
  OverlayTestRenderer renderer;
};

TEST(DemoStoreServiceStart, InitializesAtTheNextUpdate) {
  DemoStoreService store;
  StoreEventLog log;
  Input input;
  store.Initialize(log, {"coins_small"});
  EXPECT_FALSE(store.IsInitialized());
  EXPECT_THAT(log.events, IsEmpty());
  // A time step of zero is enough, so coming up depends on the call to Update and not on time
  // passing.
  store.Update(0, input);
  EXPECT_THAT(log.events, ElementsAre("initialized"));
  ASSERT_NE(store.FindProduct("coins_small"), nullptr);
  EXPECT_EQ(store.FindProduct("coins_small")->storeSpecificId, "coins_small");
  EXPECT_EQ(store.FindProduct("gems"), nullptr);
  EXPECT_EQ(store.PlatformName(), "Linux");
  EXPECT_FALSE(store.CanRestore());
}

TEST_F(DemoStoreServiceTest, WindowShowsTheProductAndBothButtonsOnlyWhileAsking) {
  renderer.Clear();
  store.DrawOverlay(renderer);
  EXPECT_THAT(renderer.fills, IsEmpty());

  Ask("remove_ads");
  // Ask has already drawn the window once. Clearing here makes the checks below depend on a second
  // draw, so the window has to be drawn again for as long as the question is open.
  renderer.Clear();
  store.DrawOverlay(renderer);
  EXPECT_TRUE(renderer.Drew("Demo store"));
  EXPECT_TRUE(renderer.Drew("remove_ads"));
  EXPECT_TRUE(renderer.Drew("Buy"));
  EXPECT_TRUE(renderer.Drew("Cancel"));
  ASSERT_FALSE(renderer.fills.empty());
  EXPECT_EQ(renderer.fills.front().rect.w, renderer.width) << "the game behind is dimmed";
}

TEST_F(DemoStoreServiceTest, BuyGrantsTheProduct) {
  Ask("coins_small");
  EXPECT_THAT(PressAt(renderer.InputPointAt(Buy())), ElementsAre("purchased coins_small"));
  // Compares addresses: the listener is handed the store's own product object and not a copy of
  // it.
  EXPECT_EQ(log.lastProduct, store.FindProduct("coins_small"));
  EXPECT_FALSE(store.IsAsking());
}

TEST_F(DemoStoreServiceTest, EveryChoiceEndsThePurchaseAsARealStoreWould) {
  struct Case {
    DemoStoreService::Choice choice;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {DemoStoreService::Choice::BuyTwice, {"purchased coins_small", "purchased coins_small"}},
      {DemoStoreService::Choice::AskParent, {"deferred remove_ads"}},
      {DemoStoreService::Choice::Decline, {"purchase failed remove_ads PaymentDeclined"}},
  };
  // Matched to the cases by index, so both arrays must keep the same order and length. Asking for
  // remove_ads a second time also shows that its pending purchase does not block a new question.
  const char* product[] = {"coins_small", "remove_ads", "remove_ads"};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    Ask(product[i]);
    renderer.Clear();
    store.DrawOverlay(renderer);
    EXPECT_TRUE(renderer.Drew(std::string(DemoStoreService::Caption(cases[i].choice))));
    const PixelRect rect = DemoStoreService::ChoiceRect(cases[i].choice, renderer.width, renderer.height);
    EXPECT_EQ(PressAt(renderer.InputPointAt(rect)), cases[i].heard) << DemoStoreService::Caption(cases[i].choice);
  }
  // Nothing is confirmed in this test, so the entries stay. BuyTwice made two callbacks but counts
  // as one unconfirmed purchase, AskParent left one pending, and Decline left nothing.
  EXPECT_EQ(store.Counts().unconfirmed, 1);
  EXPECT_EQ(store.Counts().pending, 1);
}

// The parent asked has answered by the next launch.
TEST(DemoStoreServiceBook, APendingPurchaseIsApprovedAndDeliveredAtTheNextLaunch) {
  ScratchFolder scratch("demo-book");
  const std::string path = (scratch.Path() / "demo_store.txt").string();
  // A book with numbers 1 and 2 used, hence "next 3". The temporary stream closes at the end of
  // the statement, so the file is complete before the store opens it.
  std::ofstream(path) << "updraft store book 1\nnext 3\ndelivered demo-1 coins_small\npending demo-2 remove_ads\n";
  Log bookLog;
  DemoStoreService store;
  StoreEventLog log;
  Input input;
  store.KeepBookIn(path, bookLog);
  store.Initialize(log, {"coins_small", "remove_ads"});
  store.Update(0, input);
  store.Update(0, input);
  // The log is read only after both updates, so the order of events is fixed here but not which
  // update delivers. The delivered entry comes again under demo-1, and the approved one keeps the
  // number demo-2.
  EXPECT_THAT(log.events, ElementsAre("initialized", "purchased coins_small", "purchased remove_ads"));
  EXPECT_THAT(log.transactions, ElementsAre("demo-1", "demo-2"));
  EXPECT_EQ(store.Counts().pending, 0);
}

TEST_F(DemoStoreServiceTest, CancelReportsTheUserCancelled) {
  Ask("coins_small");
  EXPECT_THAT(PressAt(renderer.InputPointAt(Cancel())), ElementsAre("purchase failed coins_small UserCancelled"));
  EXPECT_FALSE(store.IsAsking());
}

// Escape or a phone's back button cancels, and the game underneath does not see it too (it
// would go back a menu behind the window).
TEST_F(DemoStoreServiceTest, BackCancelsAndIsTaken) {
  for (const Key back : {Key::Escape, Key::Back}) {
    Ask("coins_small");
    input.BeginFrame();
    input.KeyDown(back);
    store.Update(0, input);
    // Releases the key for the next round. No BeginFrame runs before BackPressed is checked, so a
    // new frame cannot be what hid the press.
    input.KeyUp(back);
    EXPECT_THAT(log.Take(), ElementsAre("purchase failed coins_small UserCancelled")) << KeyName(back);
    EXPECT_FALSE(input.BackPressed()) << KeyName(back);
  }
}

TEST_F(DemoStoreServiceTest, PressesBesideTheButtonsAreTakenButDoNothing) {
  Ask("coins_small");
  const float h = static_cast<float>(renderer.height);
  const PixelRect buy = Buy();
  const PixelRect cancel = Cancel();
  // Renderer y grows downwards and input y upwards, hence the subtraction from h: in a renderer
  // 1000 high, row 300 is input y 700. The third point leaves the flip out on purpose, so it would
  // hit Cancel if the store forgot to convert.
  const Vec2 misses[] = {
      {buy.x - 2, h - (buy.y + buy.h * 0.5f)},                // left of Buy
      {buy.x + buy.w * 0.5f, h - (buy.y - 2)},                // above Buy
      {cancel.x + cancel.w * 0.5f, cancel.y + cancel.h * 0.5f},  // Cancel's renderer y taken as input y
      {540, 200},
  };
  for (const Vec2 miss : misses) {
    EXPECT_THAT(PressAt(miss), IsEmpty()) << miss.x << "," << miss.y;
    EXPECT_FALSE(input.PointerWentDown()) << "consumed";
    EXPECT_FALSE(input.PointerHeld());
  }
  EXPECT_TRUE(store.IsAsking());
  EXPECT_THAT(PressAt({buy.x + 1, h - (buy.y + 1)}), ElementsAre("purchased coins_small")) << "Buy's top left pixel";
}

TEST_F(DemoStoreServiceTest, ThePointerIsTheGamesAgainOnceTheWindowCloses) {
  Ask("coins_small");
  PressAt(renderer.InputPointAt(Cancel()));
  // The same point that is taken from the game while the window is open, so only the closed window
  // explains the different result.
  PressAt({540, 200});
  EXPECT_TRUE(input.PointerWentDown());
}

TEST_F(DemoStoreServiceTest, AnotherPurchaseWhileAskingIsRefused) {
  Ask("coins_small");
  store.InitiatePurchase(*store.FindProduct("remove_ads"));
  EXPECT_THAT(Step(), ElementsAre("purchase failed remove_ads ExistingPurchasePending"));
  EXPECT_TRUE(store.IsAsking());
  renderer.Clear();
  store.DrawOverlay(renderer);
  EXPECT_TRUE(renderer.Drew("coins_small")) << "still asking about the first";
}

TEST_F(DemoStoreServiceTest, AProductTheStoreDoesNotKnowIsUnavailable) {
  // The flag says the product is available, yet the store goes by its own list. The argument is a
  // temporary that is gone before Step, so the later report cannot lean on the caller's object.
  store.InitiatePurchase({"gems", "gems", true});
  EXPECT_FALSE(store.IsAsking());
  EXPECT_THAT(Step(), ElementsAre("purchase failed gems ProductUnavailable"));
}

TEST_F(DemoStoreServiceTest, RestoreFindsNothingOnTheDesktop) {
  int answers = 0;
  // Adds 10 for success and 1 for failure, so a total of 1 means exactly one call, with false. Two
  // failures would give 2 and one success 10.
  store.RestoreTransactions([&](bool ok) { answers += ok ? 10 : 1; });
  EXPECT_EQ(answers, 0);
  Step();
  EXPECT_EQ(answers, 1);
}

}  // namespace
}  // namespace updraft
