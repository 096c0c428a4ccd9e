// The game's own window loop with vsync off (SDL_RENDER_VSYNC=0, as a driver that ignores vsync
// behaves), on the main menu: frames a second and CPU without the frame cap (the loop as it was),
// with it, and while the window is hidden.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench_frame_cap [--seconds 3]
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

constexpr int kWarmupFrames = 120;

using bench::CpuSeconds;
using bench::WallSeconds;

struct Tally {
  long frames = 0;
  double wall = 0;
  double cpu = 0;
  double Fps() const { return frames / wall; }
  double Cores() const { return cpu / wall; }
};

// The app's loop for `seconds`: a frame for each Draw turn, the cap's sleep after it when `capped`.
Tally Loop(GameWindow& window, GameHost& host, double seconds, bool capped) {
  Tally t;
  const double wall0 = WallSeconds();
  const double cpu0 = CpuSeconds();
  while (WallSeconds() - wall0 < seconds) {
    float dt = 0;
    if (window.BeginFrame(host, dt) != GameWindow::Turn::Draw) continue;
    host.Frame(dt, &window.Renderer());
    host.GetScene().input.BeginFrame();
    if (capped) window.EndFrame();
    ++t.frames;
  }
  t.wall = WallSeconds() - wall0;
  t.cpu = CpuSeconds() - cpu0;
  return t;
}

void Print(const char* name, const Tally& t) {
  std::printf("%s_frames=%ld\n%s_fps=%.1f\n%s_cores=%.3f\n", name, t.frames, name, t.Fps(), name, t.Cores());
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 3;
  if (argc == 3 && std::strcmp(argv[1], "--seconds") == 0) seconds = std::strtod(argv[2], nullptr);
  if (!(seconds > 0 && seconds <= 600)) {
    std::fputs("usage: bench_frame_cap [--seconds S], S from 0 to 600\n", stderr);
    return 2;
  }
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "bench_frame_cap: no display (%s); run under xvfb-run\n", SDL_GetError());
    return 1;
  }
  IMG_Init(IMG_INIT_PNG);
  int code = 0;
  {
    GameWindow window;
    std::string message;
    if (!window.Open(450, 800, false, message)) {
      std::fprintf(stderr, "bench_frame_cap: %s\n", message.c_str());
      return 1;
    }
    window.AllowIdle(false);  // the menu in use: its idle rate would stand in for the cap
    window.Renderer().SetAssetDirectory(UPDRAFT_ASSET_DIR);
    window.Renderer().SetFont(std::string(UPDRAFT_ASSET_DIR) + "/fonts/Comfortaa-Bold.ttf");
    auto host = MakeBenchHost();
    SDL_DisplayMode mode{};
    SDL_GetCurrentDisplayMode(0, &mode);
    std::printf("display_refresh_hz=%d\n", mode.refresh_rate);
    window.RestartClock();
    Loop(window, *host, kWarmupFrames / 60.0, false);
    Print("uncapped", Loop(window, *host, seconds, false));
    Print("capped", Loop(window, *host, seconds, true));
    SDL_Event hide{};
    hide.type = SDL_WINDOWEVENT;
    hide.window.event = SDL_WINDOWEVENT_HIDDEN;
    SDL_PushEvent(&hide);
    const Tally hidden = Loop(window, *host, seconds, true);
    Print("hidden", hidden);
    if (hidden.frames != 0) code = 1;
  }
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
  return code;
}
