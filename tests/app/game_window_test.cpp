#include "app/game_window.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/input/input.hpp"
#include "platform/render/sdl_renderer.hpp"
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

}  // namespace
}  // namespace updraft
