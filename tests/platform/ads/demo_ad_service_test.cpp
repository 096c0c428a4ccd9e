/*
 * Runs the demo advert service by hand, without a game loop: the fixture's helpers feed input,
 * advance the service by a chosen time and return the events that came of it. An advert is
 * followed from loading after Initialize, through Show and its countdown, to closing by button or
 * Escape, where the result depends on whether the countdown ran out. In a step, BeginFrame comes
 * before the new input and Update after it, and the events are taken last.
 */
#include "platform/ads/demo_ad_service.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/ad_event_log.hpp"
#include "platform/ads/overlay_test_renderer.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/services.hpp"
#include "platform/input/input.hpp"
#include "platform/render/draw_system.hpp"

namespace updraft {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class DemoAdServiceTest : public ::testing::Test {
 protected:
  DemoAdServiceTest() { ads.AddListener(log); }

  // One frame without new input. A step of 0 seconds runs the frame but leaves the countdown where
  // it is.
  std::vector<std::string> Step(float seconds) {
    input.BeginFrame();
    ads.Update(seconds, input);
    ads.DrawOverlay(renderer);
    return log.Take();
  }
  // Shows an advert once both placements have loaded; returns with it on screen, started.
  void ShowReady(const char* placement) {
    ads.Initialize("demo");
    // Exactly the delay is enough to load both placements. Their ready events are taken and
    // dropped here, so the check below sees only the start.
    Step(DemoAdService::kReadyDelaySeconds);
    ads.Show(placement);
    ads.DrawOverlay(renderer);  // the frame that asked for it draws it
    // Collects the start event without spending any countdown time, so the tests begin with the
    // full countdown.
    EXPECT_THAT(Step(0), ElementsAre("started " + std::string(placement)));
  }
  // A press at an input position (origin bottom left), and the frame that reads it.
  std::vector<std::string> PressAt(Vec2 inputPixels) {
    input.BeginFrame();
    input.PointerDown(inputPixels);
    // No time passes during the press, so the result depends only on the seconds stepped before
    // it.
    ads.Update(0, input);
    ads.DrawOverlay(renderer);
    return log.Take();
  }
  std::vector<std::string> TapClose() {
    // InputPointAt turns the button's centre, measured from the top, into an input point measured
    // from the bottom.
    return PressAt(renderer.InputPointAt(DemoAdService::CloseButtonRect(renderer.width, renderer.height)));
  }
  std::vector<std::string> PressEscape() {
    input.BeginFrame();
    input.KeyDown(Key::Escape);
    ads.Update(0, input);
    // Released only after the update, so the key is down when the service reads it.
    input.KeyUp(Key::Escape);
    return log.Take();
  }
  std::string Countdown() {
    // Clearing first keeps texts of earlier frames out of the search; the result is empty if no
    // countdown text is drawn.
    renderer.Clear();
    ads.DrawOverlay(renderer);
    for (const std::string& t : renderer.texts) {
      if (t.starts_with("Reward") || t.starts_with("Close in") || t.starts_with("You may")) return t;
    }
    return "";
  }

  DemoAdService ads;
  AdEventLog log;
  Input input;
  OverlayTestRenderer renderer;
};

TEST_F(DemoAdServiceTest, PlacementsLoadASecondOfRealTimeAfterInitialize) {
  EXPECT_THAT(Step(5), IsEmpty()) << "nothing loads before Initialize";
  ads.Initialize("demo");
  // 0.6 and 0.4 s make up the second, and the five seconds before Initialize do not count towards
  // it. Both placements load in the same step, in an order left open, and report only once.
  EXPECT_THAT(Step(0.6f), IsEmpty());
  EXPECT_FALSE(ads.IsReady("rewardedVideo"));
  EXPECT_THAT(Step(0.4f), UnorderedElementsAre("ready video", "ready rewardedVideo"));
  EXPECT_TRUE(ads.IsReady("rewardedVideo"));
  EXPECT_THAT(Step(3), IsEmpty());
}

TEST_F(DemoAdServiceTest, ShowingBeforeReadyFailsAtTheNextUpdate) {
  ads.Initialize("demo");
  ads.Show("rewardedVideo");
  EXPECT_FALSE(ads.IsShowing());
  // Show reports nothing by itself. The next update sends the error and then a failed finish, so
  // code waiting for the advert to end still hears of it.
  EXPECT_THAT(log.events, IsEmpty());
  EXPECT_THAT(Step(0), ElementsAre("error", "finished rewardedVideo Failed"));
}

TEST_F(DemoAdServiceTest, OverlayDrawsOnlyWhileShowing) {
  ads.Initialize("demo");
  Step(1);
  renderer.Clear();
  ads.DrawOverlay(renderer);
  EXPECT_THAT(renderer.fills, IsEmpty());
  EXPECT_THAT(renderer.texts, IsEmpty());

  ads.Show("video");
  renderer.Clear();
  // Drawn with no update since Show, so the overlay must appear in the very frame that asked for
  // it.
  ads.DrawOverlay(renderer);
  ASSERT_FALSE(renderer.fills.empty());
  const PixelRect dim = renderer.fills.front().rect;
  EXPECT_EQ(dim.w, 1080);
  EXPECT_EQ(dim.h, 1920) << "the dimmed panel covers the game area";
  EXPECT_TRUE(renderer.Drew("Demo advert"));
  EXPECT_TRUE(renderer.Drew("X"));
  EXPECT_TRUE(renderer.Drew("Close in 3"));
}

TEST_F(DemoAdServiceTest, AdvertBoxMovesAsTimePasses) {
  ShowReady("rewardedVideo");
  renderer.Clear();
  ads.DrawOverlay(renderer);
  // A copy, because the renderer's own list is cleared before the second drawing.
  const auto before = renderer.fills;
  Step(0.5f);
  renderer.Clear();
  ads.DrawOverlay(renderer);
  // Equal counts keep index 1 valid and meaning the same part in both drawings: the box drawn
  // right after the dimming panel.
  ASSERT_EQ(renderer.fills.size(), before.size());
  EXPECT_NE(renderer.fills[1].rect.x, before[1].rect.x);
  EXPECT_NE(renderer.fills[1].color, before[1].color);
}

struct CountdownCase {
  const char* placement;
  float seconds;
  const char* text;
};

class DemoAdCountdown : public DemoAdServiceTest, public ::testing::WithParamInterface<CountdownCase> {};

// Time left is rounded up: 0.5 s into the five of rewardedVideo leaves 4.5 and shows 5, and 4.9 s
// leaves 0.1 and shows 1. With nothing left the text changes instead of showing 0. The three
// seconds of video work alike, so 2.5 s in shows 1.
TEST_P(DemoAdCountdown, ShowsWholeSecondsLeft) {
  const CountdownCase& c = GetParam();
  ShowReady(c.placement);
  if (c.seconds > 0) Step(c.seconds);
  EXPECT_EQ(Countdown(), c.text) << c.placement << " after " << c.seconds << " s";
}

INSTANTIATE_TEST_SUITE_P(Cases, DemoAdCountdown,
                         ::testing::Values(CountdownCase{"rewardedVideo", 0, "Reward in 5"},
                                           CountdownCase{"rewardedVideo", 0.5f, "Reward in 5"},
                                           CountdownCase{"rewardedVideo", 1, "Reward in 4"},
                                           CountdownCase{"rewardedVideo", 4.9f, "Reward in 1"},
                                           CountdownCase{"rewardedVideo", 5, "Reward earned"},
                                           CountdownCase{"video", 0, "Close in 3"},
                                           CountdownCase{"video", 2.5f, "Close in 1"},
                                           CountdownCase{"video", 3, "You may close"}));

struct CloseCase {
  const char* placement;
  float seconds;  // on screen before closing
  bool byEscape;
  AdResult result;
};

class DemoAdClosing : public DemoAdServiceTest, public ::testing::WithParamInterface<CloseCase> {};

// Closing at or after the end of the countdown gives Finished and closing earlier gives Skipped,
// by button and Escape alike: 4.5 s of five is skipped, 5 s is finished. The advert does not close
// by itself, as the 7 s case shows.
TEST_P(DemoAdClosing, ResultDependsOnWhetherTheCountdownRanOut) {
  const CloseCase& c = GetParam();
  ShowReady(c.placement);
  if (c.seconds > 0) {
    // Reaching the end of the countdown sends no event; the result comes with the closing.
    EXPECT_THAT(Step(c.seconds), IsEmpty());
  }
  const auto events = c.byEscape ? PressEscape() : TapClose();
  const std::string wanted = "finished " + std::string(c.placement) + " " + std::string(AdEventLog::Name(c.result));
  EXPECT_THAT(events, ElementsAre(wanted)) << "after " << c.seconds << " s";
  EXPECT_FALSE(ads.IsShowing());
  EXPECT_FALSE(input.BackPressed()) << "the game behind the advert does not go back too";
}

INSTANTIATE_TEST_SUITE_P(Cases, DemoAdClosing,
                         ::testing::Values(CloseCase{"rewardedVideo", 0, false, AdResult::Skipped},
                                           CloseCase{"rewardedVideo", 4.5f, false, AdResult::Skipped},
                                           CloseCase{"rewardedVideo", 5, false, AdResult::Finished},
                                           CloseCase{"rewardedVideo", 2, true, AdResult::Skipped},
                                           CloseCase{"rewardedVideo", 7, true, AdResult::Finished},
                                           CloseCase{"video", 1, false, AdResult::Skipped},
                                           CloseCase{"video", 3, false, AdResult::Finished},
                                           CloseCase{"video", 3, true, AdResult::Finished}));

// Three hundred steps of 1/60 s make 5 s only up to float rounding. The countdown must still count
// as run out, both for the text and for the result.
TEST_F(DemoAdServiceTest, FrameSizedStepsReachTheEndOfTheCountdown) {
  ShowReady("rewardedVideo");
  for (int i = 0; i < 300; ++i) Step(1.0f / 60);
  EXPECT_EQ(Countdown(), "Reward earned");
  EXPECT_THAT(TapClose(), ElementsAre("finished rewardedVideo Finished"));
}

TEST_F(DemoAdServiceTest, OnlyAPressOnTheCloseButtonClosesIt) {
  ShowReady("video");
  Step(3);
  const PixelRect close = DemoAdService::CloseButtonRect(renderer.width, renderer.height);
  // The button's y runs down from the top and input y runs up from the bottom, so h - y converts
  // one to the other: in an area 1920 high, 100 from the top is input y 1820.
  const float h = static_cast<float>(renderer.height);
  const Vec2 centre = renderer.InputPointAt(close);

  EXPECT_THAT(PressAt({close.x - 2, centre.y}), IsEmpty()) << "just left of the button";
  EXPECT_THAT(PressAt({centre.x, h - (close.y + close.h + 2)}), IsEmpty()) << "just below the button";
  EXPECT_THAT(PressAt({centre.x, close.y + close.h * 0.5f}), IsEmpty())
      << "the button's renderer y taken as input y (bottom right corner): no hit";
  EXPECT_THAT(PressAt({540, 960}), IsEmpty()) << "the advert itself";
  EXPECT_TRUE(ads.IsShowing());

  // One pixel inside the left and top edges. This comes last because it closes the advert, which
  // the misses above need on screen.
  EXPECT_THAT(PressAt({close.x + 1, h - (close.y + 1)}), ElementsAre("finished video Finished"))
      << "the button's top left pixel";
}

// The bounds grow with the area: at 1080 by 1920 the left edge must lie past 810 and the bottom
// above 480, at 1920 by 1080 past 1440 and above 270. The minimum width of 40 stays fixed.
TEST_F(DemoAdServiceTest, CloseButtonSitsTopRightOfAnyGameArea) {
  for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{540, 960}, std::pair{1920, 1080}}) {
    const PixelRect r = DemoAdService::CloseButtonRect(w, h);
    EXPECT_GT(r.x, w * 0.75f);
    EXPECT_LE(r.x + r.w, w);
    EXPECT_GE(r.y, 0);
    EXPECT_LT(r.y + r.h, h * 0.25f);
    EXPECT_GE(r.w, 40) << "big enough to hit";
  }
}

TEST_F(DemoAdServiceTest, ConsumesThePointerWhileShowingAndNotAfter) {
  ShowReady("rewardedVideo");
  input.BeginFrame();
  input.PointerDown({540, 960});
  ads.Update(0.1f, input);
  // The press is used up inside Update, so whoever reads the input afterwards sees neither a new
  // press nor a held pointer.
  EXPECT_FALSE(input.PointerWentDown());
  EXPECT_FALSE(input.PointerHeld());
  input.PointerUp({540, 960});
  EXPECT_FALSE(input.PointerWentUp()) << "the release of a consumed press is not a tap either";

  TapClose();
  input.BeginFrame();
  input.PointerDown({540, 960});
  // The service is still updated after closing, but now leaves the press to the game.
  ads.Update(0.1f, input);
  EXPECT_TRUE(input.PointerWentDown());
}

TEST_F(DemoAdServiceTest, APlacementLoadsAgainASecondAfterItsAdvertEnds) {
  ShowReady("rewardedVideo");
  EXPECT_FALSE(ads.IsReady("rewardedVideo")) << "an advert is used up by showing it";
  EXPECT_TRUE(ads.IsReady("video"));
  // Six seconds is well over the loading delay, so a reload begun at Show would have reported by
  // now. The second is counted from the closing instead, as 0.9 + 0.1 s below.
  EXPECT_THAT(Step(6), IsEmpty()) << "no reload while it is on screen";
  TapClose();
  EXPECT_THAT(Step(0.9f), IsEmpty());
  EXPECT_THAT(Step(0.1f), ElementsAre("ready rewardedVideo"));
  EXPECT_TRUE(ads.IsReady("rewardedVideo"));
}

TEST_F(DemoAdServiceTest, ASecondShowWhileOneIsOnScreenIsRefused) {
  ShowReady("rewardedVideo");
  // Unlike a Show before loading, this gives an error without a finish event, which could be
  // mistaken for the end of the advert on screen. The refused placement is not used up either.
  ads.Show("video");
  EXPECT_THAT(Step(0), ElementsAre("error"));
  EXPECT_TRUE(ads.IsReady("video"));
  EXPECT_THAT(PressEscape(), ElementsAre("finished rewardedVideo Skipped"));
}

TEST_F(DemoAdServiceTest, UnknownPlacementIsNeverReadyAndFailsToShow) {
  ads.Initialize("demo");
  // Two seconds is longer than loading takes, so the placement is not merely late. Showing it ends
  // like showing one that has not loaded.
  Step(2);
  EXPECT_FALSE(ads.IsReady("banner"));
  ads.Show("banner");
  EXPECT_THAT(Step(0), ElementsAre("error", "finished banner Failed"));
}

TEST_F(DemoAdServiceTest, AttachedOverlayIsDrawnOnTopOfTheScene) {
  Services services;
  Scene scene{services};
  ads.AttachTo(scene.Drawing());
  ads.Initialize("demo");
  Step(1);
  ads.Show("video");
  // DrawOverlay is not called directly after this, so the text can only come through the scene's
  // drawing, to which the service was attached.
  renderer.Clear();
  scene.Drawing().Draw(renderer);
  EXPECT_TRUE(renderer.Drew("Demo advert"));
}

}  // namespace
}  // namespace updraft
