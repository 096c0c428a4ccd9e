#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace updraft {

// A scripted play session that journals the profile: every command runs exactly one frame and
// is followed by `dump prefs`, so each printed line is the profile as that frame committed it.
class SessionScript {
 public:
  // Menu, start, then `runs` runs of coins, column changes and a death, with a restart between.
  // With idleAfter the game then runs frames that write nothing for that many seconds.
  static std::string Make(std::mt19937& rng, int runs, double idleAfter = 0);

  // The lines the game finished printing; a line cut short by a kill has no newline and is left out.
  static std::vector<std::string> PrintedLines(const std::string& text);

  // An int field of a `dump prefs` line; an absent key reads 0, as the game reads it.
  static std::int64_t IntField(const std::string& json, std::string_view key);
};

}  // namespace updraft
