/*
 * Repairs the saved profile in place before play. A table gives the range of each integer key, and
 * BringProfileIntoRange walks it, then checks the decimal experience value, then checks that the
 * selected character is owned. Values already in range are left unwritten; others are reported and
 * overwritten. Saved times are handled apart, by ReadSavedTicks, which reads without writing back.
 */
#include "game_flow/profile_ranges.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "game_flow/profile_keys.hpp"
#include "platform/services/clock.hpp"
#include "platform/services/log.hpp"
#include "platform/services/pref_store.hpp"
#include "scoring/score_system.hpp"

namespace updraft {
namespace {

constexpr int kTopUpgradeLevel = 7;  // four upgrades of eight levels each
constexpr int kLastCharacter = 3;    // tiger, unicorn, bird, owl
constexpr int kWorn = 2;             // items: 0 not owned, 1 owned, 2 worn
constexpr int kLastPrizeKind = 3;

// Every integer key the game knows; a count runs from 0 to INT_MAX.
constexpr std::array kRanges = {
    ProfileRange{keys::Coins},
    ProfileRange{keys::Gems},
    ProfileRange{keys::HighScore},
    ProfileRange{keys::ScoreMultiplier, 0, ScoreSystem::kMaxLevel - 1},
    ProfileRange{keys::Died},
    ProfileRange{keys::FirstTimeLaunch, 0, 2},
    ProfileRange{keys::FirstTimeLaunch2, 0, 1},
    ProfileRange{keys::Music, 0, 1},
    ProfileRange{keys::Sound, 0, 1},
    // Only the tiger is sure to be owned.
    ProfileRange{keys::SelectedPlayer, 0, kLastCharacter, true},
    ProfileRange{keys::OwnCharacterUnicorn, 0, 1},
    ProfileRange{keys::OwnCharacterBird, 0, 1},
    ProfileRange{keys::OwnCharacterOwl, 0, 1},
    ProfileRange{keys::Glasses[0], 0, kWorn},
    ProfileRange{keys::Glasses[1], 0, kWorn},
    ProfileRange{keys::Glasses[2], 0, kWorn},
    ProfileRange{keys::Glasses[3], 0, kWorn},
    ProfileRange{keys::Hats[0], 0, kWorn},
    ProfileRange{keys::Hats[1], 0, kWorn},
    ProfileRange{keys::Hats[2], 0, kWorn},
    ProfileRange{keys::Shields},
    ProfileRange{keys::Lifes},
    ProfileRange{keys::HeadStarts},
    ProfileRange{keys::Boost, 0, kTopUpgradeLevel},
    ProfileRange{keys::CoinsBomb, 0, kTopUpgradeLevel},
    ProfileRange{keys::Magnet, 0, kTopUpgradeLevel},
    ProfileRange{keys::SpawnPercent, 0, kTopUpgradeLevel},
    ProfileRange{keys::SSS},
    ProfileRange{keys::GamesBeforeLastSSS},
    ProfileRange{keys::RewardedAdsSeen},
    ProfileRange{keys::ImageAdsSeen},
    ProfileRange{keys::WatchedAdAfterWheel},
    ProfileRange{keys::Wheel},
    ProfileRange{keys::PrizeType[0], 0, kLastPrizeKind},
    ProfileRange{keys::PrizeType[1], 0, kLastPrizeKind},
    ProfileRange{keys::PrizeType[2], 0, kLastPrizeKind},
    ProfileRange{keys::PrizeType[3], 0, kLastPrizeKind},
    // The prize spawner bounds these by its lists; here they are only kept from going negative.
    ProfileRange{keys::PrizeObject[0]},
    ProfileRange{keys::PrizeObject[1]},
    ProfileRange{keys::PrizeObject[2]},
    ProfileRange{keys::PrizeObject[3]},
};

const char* TypeName(PrefType type) {
  switch (type) {
    case PrefType::Int: return "a number";
    case PrefType::Float: return "a decimal";
    case PrefType::String: return "text";
  }
  return "something else";
}

// A null log only silences the message; the callers still correct the value.
void Report(Log* log, const ProfileRange& range, const std::string& was, int now) {
  if (!log) return;
  log->Warning("profile: " + std::string(range.key) + " was " + was + ", outside " + std::to_string(range.low) +
               ".." + std::to_string(range.high) + "; playing on " + std::to_string(now));
}

void BringKeyIntoRange(PrefStore& prefs, Log* log, const ProfileRange& range) {
  PrefType type = PrefType::Int;
  if (!prefs.TypeOf(range.key, type)) return;  // absent reads as 0, which every range holds
  if (type != PrefType::Int) {
    // A value of the wrong type is not converted: it becomes 0, or the nearest end if the range
    // does not hold 0.
    const int now = std::clamp(0, range.low, range.high);
    Report(log, range, TypeName(type), now);
    prefs.SetInt(range.key, now);
    return;
  }
  const int read = prefs.GetInt(range.key);
  if (read >= range.low && read <= range.high) return;
  // Music saved as 5 becomes 1 and Coins saved as -20 becomes 0, but SelectedPlayer saved as 7
  // becomes 0 rather than 3, since character 3 may not be owned.
  const int now = range.outsideMeansDefault ? 0 : std::clamp(read, range.low, range.high);
  Report(log, range, std::to_string(read), now);
  prefs.SetInt(range.key, now);
}

// The one decimal key: an amount of experience, finite and not negative.
void BringExperienceIntoRange(PrefStore& prefs, Log* log) {
  PrefType type = PrefType::Float;
  if (!prefs.TypeOf(keys::CurrentXp, type)) return;
  const float read = prefs.GetFloat(keys::CurrentXp);
  // The finite test is needed besides the sign test because positive infinity would pass read >=
  // 0. The number counts only if the stored type is a float.
  if (type == PrefType::Float && std::isfinite(read) && read >= 0) return;
  if (log) {
    const std::string was = type == PrefType::Float ? std::to_string(read) : TypeName(type);
    log->Warning("profile: " + std::string(keys::CurrentXp) + " was " + was +
                 ", not an amount of experience; playing on 0");
  }
  prefs.SetFloat(keys::CurrentXp, 0);
}

// Only an owned character can run; any other selection plays the tiger, who is always owned.
void BringSelectionToOwned(PrefStore& prefs, Log* log) {
  const int selected = prefs.GetInt(keys::SelectedPlayer);
  // The tiger needs no check, and its entry in OwnCharacter is an empty key. Leaving here also
  // keeps the index below within 1 to 3.
  if (selected <= 0 || selected > kLastCharacter) return;
  if (prefs.GetInt(keys::OwnCharacter[selected]) == 1) return;
  if (log)
    log->Warning("profile: " + std::string(keys::SelectedPlayer) + " was " + std::to_string(selected) + ", a character " +
                 std::string(keys::OwnCharacter[selected]) + " says is not owned; playing on 0 (the tiger)");
  prefs.SetInt(keys::SelectedPlayer, 0);
}

}  // namespace

// The span views a constant table with static lifetime, so callers may keep it.
std::span<const ProfileRange> ProfileRanges() { return kRanges; }

void BringProfileIntoRange(PrefStore& prefs, Log* log) {
  for (const ProfileRange& range : kRanges) BringKeyIntoRange(prefs, log, range);
  BringExperienceIntoRange(prefs, log);
  // Must come after the ranges. An OwnCharacterBird of 5 is first clamped to 1 and counts as
  // owned; checked earlier, it would fail the test for exactly 1 and the bird would lose its
  // selection.
  BringSelectionToOwned(prefs, log);
}

std::int64_t ReadSavedTicks(const PrefStore& prefs, std::string_view key, Log* log, std::string_view meaning) {
  if (!prefs.HasKey(key)) return 0;
  const std::string saved = prefs.GetString(key);
  std::int64_t ticks = 0;
  // A negative count can parse as a number but is still refused. A saved 0 is accepted silently
  // and looks the same to the caller as a missing key.
  if (Clock::ParseTicks(saved, ticks) && ticks >= 0) return ticks;
  if (log) log->Warning("profile: " + std::string(key) + " '" + saved + "' is not a time; " + std::string(meaning));
  return 0;
}

}  // namespace updraft
