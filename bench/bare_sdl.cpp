// The least an SDL program can do: open a window like the game's, clear it and present, then
// quit. The yardstick for the game's start-up and memory (bench_start_up and scripts/bench run it).
// It starts the same SDL subsystems as the game and asks for the same window and renderer, and
// nothing more: whatever the game holds beyond it is the game's own.
//
// Start-up yardstick (bench_start_up starts it itself, many times):
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench_bare_sdl
// Memory yardstick, a minute of frames:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench_bare_sdl --frames 3600 --no-vsync
// With --picture each frame also draws one small blended picture: under llvmpipe the first
// textured draw compiles shaders and pages in most of LLVM, a floor under any program that shows
// a picture at all.
//
// Prints the monotonic time of the first present (the caller subtracts its own start time) and,
// after N frames (default 1), the peak resident memory.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "support/frame_times.hpp"
#include "support/proc_status.hpp"

namespace {

struct Settings {
  long frames = 1;
  bool vsync = true;  // as the game asks for
  bool picture = false;
};

bool Parse(int argc, char** argv, Settings& s) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--no-vsync") == 0) {
      s.vsync = false;
    } else if (std::strcmp(argv[i], "--picture") == 0) {
      s.picture = true;
    } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      s.frames = std::strtol(argv[++i], nullptr, 10);
      if (s.frames < 1) return false;
    } else {
      return false;
    }
  }
  return true;
}

SDL_Renderer* MakeRenderer(SDL_Window* window, bool vsync) {
  const Uint32 pace = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | pace)) return r;
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | pace);
}

// A white 64 x 64 picture, drawn blended.
SDL_Texture* MakePicture(SDL_Renderer* renderer) {
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 64, 64);
  if (!t) return nullptr;
  static Uint32 pixels[64 * 64];
  for (Uint32& p : pixels) p = 0xffffffffu;
  SDL_UpdateTexture(t, nullptr, pixels, 64 * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  Settings s;
  if (!Parse(argc, argv, s)) {
    std::fprintf(stderr, "usage: %s [--frames N] [--no-vsync] [--picture]\n", argv[0]);
    return 2;
  }
  // As the game starts SDL (the controller and sensor subsystems read tilt and pads).
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0) {
    std::fprintf(stderr, "bench_bare_sdl: no display (%s)\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 450, 800,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = window ? MakeRenderer(window, s.vsync) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "bench_bare_sdl: no window or renderer (%s)\n", SDL_GetError());
    return 1;
  }
  SDL_Texture* picture = s.picture ? MakePicture(renderer) : nullptr;
  if (s.picture && !picture) {
    std::fprintf(stderr, "bench_bare_sdl: no texture for the picture (%s)\n", SDL_GetError());
    return 1;
  }
  for (long i = 0; i < s.frames; ++i) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect where{10, 10, 64, 64};
    if (picture) SDL_RenderCopy(renderer, picture, nullptr, &where);
    SDL_RenderPresent(renderer);
    if (i == 0) std::printf("first_present_ns=%lld\n", static_cast<long long>(updraft::NowNs()));
  }
  std::printf("frames=%ld\n", s.frames);
  std::printf("vm_hwm_kib=%ld\n", updraft::ProcStatusKib("VmHWM"));
  std::fflush(stdout);
  if (picture) SDL_DestroyTexture(picture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
