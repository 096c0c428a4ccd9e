// Resident memory of the game while it is played by script (column changes every third of a
// second; on each death a revive with one of its many lives, or a restart right after a revive,
// always through the death menu's buttons).
//
// Peak after a minute of play in a real window (compare: bench_bare_sdl --frames 3600 --no-vsync):
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench_memory --window --minutes 1
// Growth over ten minutes of play, headless and as fast as the machine goes:
//   build/release/bench_memory --headless --minutes 10
//
// Frames are 1/60 s of game time each, so a minute is 3,600 frames however long it takes. The
// profile is a real SQLite file in a temporary folder; clock, adverts and store are the
// repeatable ones, so two runs play the same game.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "app/game_host.hpp"
#include "game_flow/profile_keys.hpp"
#include "platform/services/pref_store.hpp"
#include "support/bench_window.hpp"
#include "support/proc_status.hpp"
#include "support/scripted_play.hpp"

namespace {

using namespace updraft;

constexpr long kFramesPerMinute = 3600;
constexpr int kLives = 100000;

struct Settings {
  bool window = false;
  long minutes = 1;
};

bool Parse(int argc, char** argv, Settings& s) {
  bool modeGiven = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--window") == 0 || std::strcmp(argv[i], "--headless") == 0) {
      s.window = std::strcmp(argv[i], "--window") == 0;
      modeGiven = true;
    } else if (std::strcmp(argv[i], "--minutes") == 0 && i + 1 < argc) {
      s.minutes = std::strtol(argv[++i], nullptr, 10);
      if (s.minutes < 1) return false;
    } else {
      return false;
    }
  }
  return modeGiven;
}

int Play(const Settings& s, const std::string& profileDir) {
  // As the game's main does, before SDL and the driver start allocating.
  GameHost::PrepareProcess();
  BenchWindow window;
  std::string message;
  // The game starts these with the video (tilt and pads), and so does the bare program this is
  // compared with.
  if (s.window && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0) {
    std::fprintf(stderr, "bench_memory: SDL could not start its controller subsystems (%s)\n", SDL_GetError());
    return 1;
  }
  if (s.window && !window.Open(message)) {
    std::fprintf(stderr, "bench_memory: %s\n", message.c_str());
    return 1;
  }
  HostOptions o;
  o.profileDir = profileDir;
  o.repeatable = true;
  o.silent = true;
  if (s.window) {
    o.screenWidth = window.Area().w;
    o.screenHeight = window.Area().h;
    std::printf("render_path=%s\n", window.RenderPath().c_str());
  }
  Renderer* renderer = s.window ? &window.Renderer() : nullptr;
  GameHost host(o);
  // Lives to spare: deaths alternate between a revive and (right after one) a restart.
  host.Prefs().SetInt(keys::Lifes, kLives);
  host.Begin();
  ScriptedPlay play(host);
  long firstMinuteRss = 0;
  for (long minute = 1; minute <= s.minutes; ++minute) {
    for (long i = 0; i < kFramesPerMinute; ++i) {
      if (s.window) window.Pump();
      play.BeforeFrame();
      host.Frame(1.0f / 60.0f, renderer);
      host.GetScene().input.BeginFrame();
    }
    const long rss = ProcStatusKib("VmRSS");
    if (minute == 1) firstMinuteRss = rss;
    std::printf("rss_kib_minute_%ld=%ld\n", minute, rss);
  }
  std::printf("minutes=%ld\n", s.minutes);
  std::printf("deaths=%d\nrevives=%d\nrestarts=%d\n", play.Deaths(), play.Revives(), play.Restarts());
  std::printf("vm_hwm_kib=%ld\n", ProcStatusKib("VmHWM"));
  std::printf("rss_growth_after_minute_1_kib=%ld\n", ProcStatusKib("VmRSS") - firstMinuteRss);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Settings s;
  if (!Parse(argc, argv, s)) {
    std::fprintf(stderr, "usage: %s --window|--headless [--minutes N]\n", argv[0]);
    return 2;
  }
  char folder[] = "/tmp/updraft-memory-XXXXXX";
  if (!mkdtemp(folder)) {
    std::fprintf(stderr, "bench_memory: no temporary profile folder could be made in /tmp\n");
    return 1;
  }
  const int code = Play(s, folder);
  std::filesystem::remove_all(folder);
  return code;
}
