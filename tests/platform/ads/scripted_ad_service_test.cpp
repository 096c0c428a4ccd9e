/*
 * Drives the scripted advert service by hand and reads what it tells its listeners as short
 * strings. In the fixture tests a log is registered as a listener; a test scripts readiness or a
 * result, asks for a show, and then one Step runs a single Update and returns what was logged.
 * Callbacks wait for Update, so order matters: script first, then show, then step. Two further
 * tests build their own service, to show an advert from within a callback and to register several
 * listeners.
 */
#include "platform/ads/scripted_ad_service.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/ad_event_log.hpp"
#include "platform/input/input.hpp"

namespace updraft {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class ScriptedAdServiceTest : public ::testing::Test {
 protected:
  ScriptedAdServiceTest() { ads.AddListener(log); }

  // One frame's update: whatever it delivered.
  std::vector<std::string> Step() {
    ads.Update(1.0f / 60, input);
    return log.Take();
  }
  // Drops the two ready announcements in its Step, so that what a test reads afterwards comes from
  // its own calls.
  void Ready() {
    ads.Initialize("test");
    Step();
  }

  ScriptedAdService ads;
  AdEventLog log;
  Input input;
};

TEST_F(ScriptedAdServiceTest, BothPlacementsAnnounceReadyOnceAtTheUpdateAfterInitialize) {
  EXPECT_FALSE(ads.IsReady("video"));
  EXPECT_THAT(Step(), IsEmpty()) << "nothing is ready before Initialize";

  ads.Initialize("test");
  EXPECT_THAT(log.events, IsEmpty()) << "callbacks come only from Update";
  EXPECT_TRUE(ads.IsReady("video"));
  EXPECT_TRUE(ads.IsReady("rewardedVideo"));
  EXPECT_THAT(Step(), UnorderedElementsAre("ready video", "ready rewardedVideo"));
  EXPECT_THAT(Step(), IsEmpty());
}

TEST_F(ScriptedAdServiceTest, ReadyIsAnnouncedOncePerChangeToReady) {
  Ready();
  ads.SetReady("rewardedVideo", true);
  EXPECT_THAT(Step(), IsEmpty()) << "already ready: no change";

  ads.SetReady("rewardedVideo", false);
  EXPECT_FALSE(ads.IsReady("rewardedVideo"));
  EXPECT_THAT(Step(), IsEmpty());
  ads.SetReady("rewardedVideo", true);
  EXPECT_THAT(Step(), ElementsAre("ready rewardedVideo"));
  EXPECT_THAT(Step(), IsEmpty());
}

TEST_F(ScriptedAdServiceTest, ReadinessScriptedBeforeInitializeHolds) {
  ads.SetReady("video", false);
  ads.Initialize("test");
  EXPECT_FALSE(ads.IsReady("video"));
  // The false set before Initialize is not overwritten by it, so one placement is left to
  // announce.
  EXPECT_THAT(Step(), ElementsAre("ready rewardedVideo"));
}

TEST_F(ScriptedAdServiceTest, AnAdvertStartsAndFinishesAtTheNextUpdate) {
  Ready();
  ads.Show("rewardedVideo");
  EXPECT_TRUE(ads.IsShowing());
  EXPECT_THAT(log.events, IsEmpty()) << "callbacks come only from Update";

  EXPECT_THAT(Step(), ElementsAre("started rewardedVideo", "finished rewardedVideo Finished"));
  EXPECT_FALSE(ads.IsShowing());

  EXPECT_TRUE(ads.IsReady("rewardedVideo")) << "a placement stays ready after a show";
  EXPECT_THAT(Step(), IsEmpty()) << "and is not announced again";
  EXPECT_EQ(ads.ShownCount("rewardedVideo"), 1);
  EXPECT_EQ(ads.ShownCount("video"), 0);
}

TEST_F(ScriptedAdServiceTest, FinishesWithTheScriptedResultOnceThenFinishedAgain) {
  // Each round scripts one result and shows twice: with Skipped the first show ends Skipped and
  // the second Finished, so a scripted result is used up by one show.
  for (AdResult result : {AdResult::Skipped, AdResult::Failed, AdResult::Finished}) {
    Ready();
    ads.SetNextResult(result);
    ads.Show("video");
    const std::string wanted = "finished video " + std::string(AdEventLog::Name(result));
    EXPECT_THAT(Step(), ElementsAre("started video", wanted));

    ads.Show("video");
    EXPECT_THAT(Step(), ElementsAre("started video", "finished video Finished")) << "after " << wanted;
  }
}

TEST_F(ScriptedAdServiceTest, ShowingAnUnreadyPlacementReportsAnErrorAndAFailedFinish) {
  Ready();
  ads.SetReady("video", false);
  ads.Show("video");
  EXPECT_FALSE(ads.IsShowing());
  // No start is reported here, but a finish still comes, so a caller waiting for one is not left
  // hanging.
  EXPECT_THAT(Step(), ElementsAre("error", "finished video Failed"));
  EXPECT_THAT(log.lastError, ::testing::HasSubstr("video"));
  EXPECT_EQ(ads.ShownCount("video"), 0);

  ads.Show("interstitial");
  EXPECT_THAT(Step(), ElementsAre("error", "finished interstitial Failed")) << "unknown placement";
}

TEST_F(ScriptedAdServiceTest, ShowingBeforeInitializeFails) {
  ads.Show("video");
  EXPECT_THAT(Step(), ElementsAre("error", "finished video Failed"));
}

TEST_F(ScriptedAdServiceTest, ASecondShowWhileOneIsOnScreenIsRefusedWithoutDisturbingIt) {
  Ready();
  ads.Show("rewardedVideo");
  ads.Show("video");
  // The refused show gives an error alone, without a failed finish. The error comes ahead of the
  // first advert's start, which was still waiting for this update.
  EXPECT_THAT(Step(), ElementsAre("error", "started rewardedVideo", "finished rewardedVideo Finished"));
  EXPECT_EQ(ads.ShownCount("video"), 0);
}

TEST_F(ScriptedAdServiceTest, TakesThePointerWhileShowing) {
  Ready();
  ads.Show("video");
  input.BeginFrame();
  input.PointerDown({10, 10});
  // The press goes in before Update, which has to swallow it even though the advert also finishes
  // in that same update.
  Step();
  EXPECT_FALSE(input.PointerWentDown());
  EXPECT_FALSE(input.PointerHeld());

  input.BeginFrame();
  input.PointerDown({10, 10});
  Step();
  EXPECT_TRUE(input.PointerWentDown()) << "no advert: the game gets its taps";
}

// A listener that shows the next advert as soon as one finishes (a second reward in a row).
class ShowAgainOnFinish : public AdEventLog {
 public:
  explicit ShowAgainOnFinish(AdService& service) : ads(service) {}
  void OnAdFinished(std::string_view placement, AdResult result) override {
    // The finish is logged before Show is called, and the count lets just the first finish ask
    // again; without it each advert would start another.
    AdEventLog::OnAdFinished(placement, result);
    if (++finishes == 1) ads.Show(placement);
  }
  AdService& ads;
  int finishes = 0;
};

TEST(ScriptedAdServiceListener, MayShowAgainFromTheFinishCallback) {
  ScriptedAdService ads;
  ShowAgainOnFinish listener(ads);
  ads.AddListener(listener);
  ads.Initialize("test");
  Input input;
  ads.Update(0, input);
  listener.Take();

  ads.Show("video");
  // Five updates are more than two adverts need, so a third show would turn up in the list.
  for (int i = 0; i < 5; ++i) ads.Update(0, input);
  EXPECT_THAT(listener.Take(),
              ElementsAre("started video", "finished video Finished", "started video", "finished video Finished"));
  EXPECT_EQ(ads.ShownCount("video"), 2);
}

TEST(ScriptedAdServiceListener, EachListenerHearsOnceEvenIfAddedTwice) {
  ScriptedAdService ads;
  AdEventLog first;
  AdEventLog second;
  ads.AddListener(first);
  ads.AddListener(second);
  ads.AddListener(first);
  // With video not ready one announcement is left, so a listener registered twice would show as a
  // doubled string.
  ads.SetReady("video", false);
  ads.Initialize("test");
  Input input;
  ads.Update(0, input);
  EXPECT_THAT(first.events, ElementsAre("ready rewardedVideo"));
  EXPECT_THAT(second.events, ElementsAre("ready rewardedVideo"));
}

}  // namespace
}  // namespace updraft
