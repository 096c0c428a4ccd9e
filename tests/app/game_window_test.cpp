#include "app/game_window.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game_flow/game_manager.hpp"
#include "monetisation/ad_timer_manager.hpp"
#include "platform/input/input.hpp"
#include "platform/render/sdl_renderer.hpp"
#include "platform/services/fake_clock.hpp"
#include "platform/services/pref_store.hpp"
#include "scene/scene_values.hpp"
#include "world.hpp"

namespace updraft {
namespace {

// A real window on SDL's dummy video driver, fed key events through SDL's own queue.
class WindowKeys : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    std::string message;
    ASSERT_TRUE(window.Open(90, 160, false, message)) << message;
    world.Begin();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

  static void PushKey(SDL_Keycode key, Uint16 mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }

  GameWindow window;
  World world;
};

TEST_F(WindowKeys, CtrlQQuits) {
  PushKey(SDLK_q, KMOD_LCTRL);
  EXPECT_FALSE(window.PumpEvents(world.Host(), 1.0f / 60));
}

TEST_F(WindowKeys, QAloneIsAKeyLikeAnyOther) {
  PushKey(SDLK_q, KMOD_NONE);
  EXPECT_TRUE(window.PumpEvents(world.Host(), 1.0f / 60));
  PushKey(SDLK_ESCAPE, KMOD_NONE);
  EXPECT_TRUE(window.PumpEvents(world.Host(), 1.0f / 60));
  EXPECT_TRUE(world.GetScene().input.KeyPressed(Key::Escape));
}

SDL_Event WindowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(id);
  return e;
}

SDL_Event AppEvent(SDL_EventType type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

void Push(SDL_Event e) {
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// Ways the window goes out of sight and comes back.
struct AwayCase {
  const char* name;
  SDL_Event hide;
  SDL_Event show;
};

const AwayCase kHidden{"hidden", WindowEvent(SDL_WINDOWEVENT_HIDDEN), WindowEvent(SDL_WINDOWEVENT_SHOWN)};
const AwayCase kMinimised{"minimised", WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_RESTORED)};
const AwayCase kExposed{"minimised_then_exposed", WindowEvent(SDL_WINDOWEVENT_MINIMIZED),
                        WindowEvent(SDL_WINDOWEVENT_EXPOSED)};
const AwayCase kBackground{"background", AppEvent(SDL_APP_WILLENTERBACKGROUND), AppEvent(SDL_APP_DIDENTERFOREGROUND)};
const AwayCase kDidBackground{"did_enter_background", AppEvent(SDL_APP_DIDENTERBACKGROUND),
                              AppEvent(SDL_APP_DIDENTERFOREGROUND)};
// The yardstick: focus lost and regained with the window in sight, as the game always handled.
const AwayCase kFocus{"focus", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)};

void PrintTo(const AwayCase& c, std::ostream* os) { *os << c.name; }

std::string CaseName(const testing::TestParamInfo<AwayCase>& info) { return info.param.name; }

// The loop's turns of a real window on the dummy driver, with the scene it would draw.
class WindowAway : public testing::TestWithParam<AwayCase> {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    std::string message;
    ASSERT_TRUE(window.Open(90, 160, false, message)) << message;
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

  // What a run's loop sees from now on: only the events the test pushes.
  void Ready() {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    window.RestartClock();
  }
  GameWindow::Turn Turn() {
    float seconds = -1;
    const GameWindow::Turn turn = window.BeginFrame(world.Host(), seconds);
    if (turn == GameWindow::Turn::Draw) {
      EXPECT_GE(seconds, 0.0f);
    }
    lastSeconds = seconds;
    return turn;
  }

  GameWindow window;
  World world;
  float lastSeconds = -1;
};

class WindowOutOfSight : public WindowAway {
 protected:
  // One frame drawn, then the window goes out of sight.
  void GoAway() {
    world.Begin();
    Ready();
    ASSERT_EQ(Turn(), GameWindow::Turn::Draw);
    Push(GetParam().hide);
    ASSERT_EQ(Turn(), GameWindow::Turn::Wait);
  }
};

TEST_P(WindowOutOfSight, DrawsNoFrameUntilItShows) {
  ASSERT_NO_FATAL_FAILURE(GoAway());
  // Events that come while hidden wake the loop, but give it nothing to draw.
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_EQ(Turn(), GameWindow::Turn::Wait);
  Push(AppEvent(SDL_APP_WILLENTERFOREGROUND));
  EXPECT_EQ(Turn(), GameWindow::Turn::Wait);
  EXPECT_EQ(Turn(), GameWindow::Turn::Wait) << "no event at all: the wait times out, still hidden";
  Push(GetParam().show);
  EXPECT_EQ(Turn(), GameWindow::Turn::Draw);
}

TEST_P(WindowOutOfSight, TimeHiddenIsNotOneLongFrame) {
  ASSERT_NO_FATAL_FAILURE(GoAway());
  SDL_Delay(600);
  Push(GetParam().show);
  ASSERT_EQ(Turn(), GameWindow::Turn::Draw);
  EXPECT_LT(lastSeconds, 0.3f) << "the 0.6 s hidden reached the scene";
}

TEST_P(WindowOutOfSight, ClosingWhileHiddenQuits) {
  ASSERT_NO_FATAL_FAILURE(GoAway());
  Push(AppEvent(SDL_QUIT));
  EXPECT_EQ(Turn(), GameWindow::Turn::Quit);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowOutOfSight, testing::Values(kHidden, kMinimised, kExposed, kBackground, kDidBackground),
                         CaseName);

class RunAway : public WindowAway {};

// Away for the advert's whole wait: back in sight the run stays paused until the player resumes,
// and the advert timer has caught up with the clock, as after a focus loss.
TEST_P(RunAway, ResumesAsAfterAFocusLoss) {
  world.Prefs().SetString("LastAdTime", Clock::FormatTicks(FakeClock::kDefaultStart));
  ASSERT_TRUE(world.StartRun());
  ASSERT_TRUE(GameManager::playing);
  ASSERT_FALSE(world.GetScene().Find<AdTimerManager>()->adReady);
  Ready();
  Push(GetParam().hide);
  Turn();
  static_cast<FakeClock&>(world.Host().GetClock()).Advance(values::adMinutesToWait * 60.0);
  Push(GetParam().show);
  ASSERT_EQ(Turn(), GameWindow::Turn::Draw);
  world.Frames(1);
  EXPECT_FALSE(GameManager::playing);
  EXPECT_TRUE(world.Gm().pauseMenu->ActiveSelf());
  world.Step(1.1f);
  EXPECT_TRUE(world.GetScene().Find<AdTimerManager>()->adReady) << "the advert timer did not catch up";
  EXPECT_FALSE(GameManager::playing) << "the run went on without the player";
  ASSERT_TRUE(world.Press("GameManager.ContinueAfterPaused"));
  world.Step(4.0f);
  EXPECT_TRUE(GameManager::playing);
}

INSTANTIATE_TEST_SUITE_P(Cases, RunAway, testing::Values(kFocus, kHidden, kMinimised, kBackground), CaseName);

}  // namespace
}  // namespace updraft
