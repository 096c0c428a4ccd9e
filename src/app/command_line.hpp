#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace updraft {

struct Options {
  bool headless = false;
  std::optional<long> frames;
  std::optional<double> seconds;
  std::string profileDir;  // empty = the platform's per-user data folder
  std::uint64_t seed = 0;
  bool seedGiven = false;
  std::string script;
  std::string screenshot;
  bool devKeys = false;
  bool demoStore = false;  // the demo store even in a repeatable run, to look at its window
  bool fullscreen = false;
  bool silent = false;
  int width = 0;   // 0 = default
  int height = 0;
  int safeAreaTop = -1;
  bool autoplay = false;     // the bot plays
  std::optional<long> runs;  // with autoplay: stop once this many runs have ended
  bool help = false;
};

struct ParseResult {
  Options options;
  bool ok = true;
  std::string error;  // what was wrong, for the one line before the usage text
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
const char* UsageText();

}  // namespace updraft
