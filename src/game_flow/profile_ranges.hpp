#pragma once

#include <climits>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/core/math.hpp"

namespace updraft {

class Log;
class PrefStore;

// The values each integer key of the profile can mean; anything else came from a damaged or
// edited file.
struct ProfileRange {
  std::string_view key;
  int low = 0;
  int high = INT_MAX;
  bool outsideMeansDefault = false;  // out of range reads as 0, not as the nearest end
};

std::span<const ProfileRange> ProfileRanges();

// Brings every saved value into its range before anything reads the profile, with one log line
// for each key that was out of it (what was read and what it became), and writes the value back
// so the game's fields and the profile agree.
void BringProfileIntoRange(PrefStore& prefs, Log* log);

// A saved local tick count (a reward cycle's start): 0 when the key is missing, and 0 with a log
// line naming the key, the value and `meaning` when it is not a time.
std::int64_t ReadSavedTicks(const PrefStore& prefs, std::string_view key, Log* log, std::string_view meaning);

// A coin or gem balance after adding n (negative to spend): never below 0, never past INT_MAX.
constexpr int AddToBalance(int balance, int n) { return SaturatingAdd(balance, n, 0); }

}  // namespace updraft
