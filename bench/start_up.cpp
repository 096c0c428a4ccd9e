// Start-up to the first frame presented: the game (our own RunApp, exactly as `updraft` runs it)
// beside bench_bare_sdl, which opens a window and presents once. Both are started as fresh
// processes, alternating (ABBA), and each start is timed from just before fork to the moment its
// first SDL_RenderPresent returns. Prints the median of several starts of each.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench_start_up --runs 9
//
// The game starts silent (--silent: no audio device) on a profile kept in a temporary folder, so
// every measured start is a returning player's; one unmeasured start of each warms the disk cache.
#include <SDL.h>
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "app/command_line.hpp"
#include "support/frame_times.hpp"

namespace {

using namespace updraft;

bool reported = false;

}  // namespace

// Stands in for SDL's own for this program's calls: the game's first present is the moment
// start-up ends. Everything else about the call is SDL's.
extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  using Present = void (*)(SDL_Renderer*);
  static const Present real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  real(renderer);
  if (reported) return;
  reported = true;
  std::printf("first_present_ns=%lld\n", static_cast<long long>(NowNs()));
  std::fflush(stdout);
}

namespace {

int RunGame(const char* profileDir) {
  Options o;
  o.profileDir = profileDir;
  o.frames = 1;
  o.silent = true;
  return RunApp(o);
}

// Starts `argv` and returns milliseconds from just before the fork to its first present, or a
// negative number when it never presented.
double TimeStart(const std::vector<std::string>& args) {
  int out[2];
  if (pipe(out) != 0) return -1;
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const std::int64_t start = NowNs();
  const pid_t child = fork();
  if (child < 0) {
    close(out[0]);
    close(out[1]);
    return -1;
  }
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  const std::size_t at = text.find("first_present_ns=");
  if (at == std::string::npos) return -1;
  const long long presented = std::strtoll(text.c_str() + at + std::strlen("first_present_ns="), nullptr, 10);
  return static_cast<double>(presented - start) / 1e6;
}

int RunAll(int runs) {
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  const std::string bare = (self.parent_path() / "bench_bare_sdl").string();
  char folder[] = "/tmp/updraft-start-XXXXXX";
  if (!mkdtemp(folder)) {
    std::fprintf(stderr, "bench_start_up: no temporary profile folder could be made in /tmp\n");
    return 1;
  }
  const std::vector<std::string> game{self.string(), "--game", folder};
  const std::vector<std::string> bareArgs{bare};
  const bool warmed = TimeStart(game) >= 0 && TimeStart(bareArgs) >= 0;
  FrameTimes gameMs(static_cast<std::size_t>(runs));
  FrameTimes bareMs(static_cast<std::size_t>(runs));
  bool failed = !warmed;
  for (int i = 0; i < runs && !failed; ++i) {
    const bool gameFirst = i % 4 == 0 || i % 4 == 3;
    const double a = TimeStart(gameFirst ? game : bareArgs);
    const double b = TimeStart(gameFirst ? bareArgs : game);
    failed = a < 0 || b < 0;
    // Whole microseconds: the samples are kept as integers.
    gameMs.Add(static_cast<std::int64_t>((gameFirst ? a : b) * 1000));
    bareMs.Add(static_cast<std::int64_t>((gameFirst ? b : a) * 1000));
  }
  std::filesystem::remove_all(folder);
  if (failed) {
    std::fprintf(stderr, "bench_start_up: a start did not present a frame (is there a display? run under xvfb-run)\n");
    return 1;
  }
  std::printf("runs=%d\n", runs);
  std::printf("game_start_ms=%.1f\n", gameMs.Median() / 1000.0);
  std::printf("bare_start_ms=%.1f\n", bareMs.Median() / 1000.0);
  std::printf("game_minus_bare_ms=%.1f\n", (gameMs.Median() - bareMs.Median()) / 1000.0);
  std::printf("game_to_bare_ratio=%.2f\n", gameMs.Median() / bareMs.Median());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--game") == 0) return RunGame(argv[2]);
  int runs = 9;
  if (argc == 3 && std::strcmp(argv[1], "--runs") == 0) runs = std::atoi(argv[2]);
  if (runs < 1 || (argc != 1 && argc != 3)) {
    std::fprintf(stderr, "usage: %s [--runs N]\n", argv[0]);
    return 2;
  }
  return RunAll(runs);
}
