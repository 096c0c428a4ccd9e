// CPU a second while the main menu sits untouched in a window, beside a bare SDL loop that clears
// and presents at vsync in the same run: the game's loop at the full rate (as while someone is
// using the menu; frames that would show nothing new are not drawn), then as it is once nobody
// has touched the menu for a while (the idle rate).
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench_idle_menu [--seconds 5]
//
// Prints key=value lines; cores = CPU seconds of the whole process (Mesa's threads included) per
// second of wall time.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/game_host.hpp"
#include "app/game_window.hpp"
#include "platform/render/sdl_renderer.hpp"
#include "support/bench_host.hpp"
#include "support/cpu_clock.hpp"

namespace {

using namespace updraft;

constexpr double kWarmupSeconds = 4;  // the intro plays out, and the menu has gone untouched

using bench::CpuSeconds;
using bench::WallSeconds;

struct Tally {
  long frames = 0;
  long drawn = 0;
  double wall = 0;
  double cpu = 0;
  double Cores() const { return cpu / wall; }
};

template <class Frame>
Tally Measure(double seconds, Frame frame) {
  Tally t;
  const double wall0 = WallSeconds();
  const double cpu0 = CpuSeconds();
  while (WallSeconds() - wall0 < seconds) frame(t);
  t.wall = WallSeconds() - wall0;
  t.cpu = CpuSeconds() - cpu0;
  return t;
}

// The bare program: a window of the same size, cleared and presented at vsync.
Tally Bare(double seconds) {
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 450, 800, 0);
  SDL_Renderer* r =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  Tally t;
  if (r) {
    t = Measure(seconds, [r](Tally& tally) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
      }
      SDL_SetRenderDrawColor(r, 20, 20, 40, 255);
      SDL_RenderClear(r);
      SDL_RenderPresent(r);
      ++tally.frames;
      ++tally.drawn;
    });
    SDL_DestroyRenderer(r);
  }
  if (window) SDL_DestroyWindow(window);
  return t;
}

Tally Game(GameWindow& window, GameHost& host, double seconds) {
  return Measure(seconds, [&](Tally& t) {
    float dt = 0;
    if (window.BeginFrame(host, dt) != GameWindow::Turn::Draw) return;
    host.Frame(dt, &window.Renderer());
    host.GetScene().input.BeginFrame();
    window.EndFrame();
    ++t.frames;
    if (!window.Renderer().LastFrameSkipped()) ++t.drawn;
  });
}

void Print(const char* name, const Tally& t) {
  std::printf("%s_frames=%ld\n%s_drawn=%ld\n%s_cores=%.3f\n", name, t.frames, name, t.drawn, name, t.Cores());
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 5;
  if (argc == 3 && std::strcmp(argv[1], "--seconds") == 0) seconds = std::strtod(argv[2], nullptr);
  if (!(seconds > 0 && seconds <= 600)) {
    std::fputs("usage: bench_idle_menu [--seconds S], S from 0 to 600\n", stderr);
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "bench_idle_menu: no display (%s); run under xvfb-run\n", SDL_GetError());
    return 1;
  }
  IMG_Init(IMG_INIT_PNG);
  int code = 0;
  {
    const Tally bare = Bare(seconds);
    GameWindow window;
    std::string message;
    if (!window.Open(450, 800, false, message)) {
      std::fprintf(stderr, "bench_idle_menu: %s\n", message.c_str());
      return 1;
    }
    window.Renderer().SetAssetDirectory(UPDRAFT_ASSET_DIR);
    window.Renderer().SetFont(std::string(UPDRAFT_ASSET_DIR) + "/fonts/Comfortaa-Bold.ttf");
    auto host = MakeBenchHost();
    window.RestartClock();
    Game(window, *host, kWarmupSeconds);
    window.AllowIdle(false);
    const Tally active = Game(window, *host, seconds);
    window.AllowIdle(true);
    const Tally idle = Game(window, *host, seconds);
    Print("bare", bare);
    Print("active", active);
    Print("idle", idle);
    std::printf("idle_to_bare_ratio=%.2f\n", idle.Cores() / bare.Cores());
    if (bare.frames == 0) code = 1;
  }
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
  return code;
}
