#include "monetisation/ad_timer_manager.hpp"

#include <cmath>
#include <limits>
#include <string>

#include "game_flow/game_manager.hpp"
#include "game_flow/profile_keys.hpp"
#include "platform/input/input.hpp"
#include "platform/services/clock.hpp"
#include "platform/services/log.hpp"
#include "platform/services/pref_store.hpp"

namespace updraft {
namespace {

constexpr std::int64_t kTicksPerMillisecond = 10'000;

// Float to int as the saved-time arithmetic needs it: truncating, and saturating at the limits
// (a wait that never started is the whole tick count in the past).
int SaturatingInt(float value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace

void AdTimerManager::Start() {
  gm = Find<GameManager>();
  lastChestOpen = 0;
  const PrefStore& prefs = *GetServices().prefs;
  if (prefs.HasKey(keys::LastAdTime)) {
    const std::string saved = prefs.GetString(keys::LastAdTime);
    std::int64_t ticks = 0;
    if (Clock::ParseTicks(saved, ticks) && ticks >= 0) {
      lastChestOpen = ticks;
    } else if (Log* log = GetServices().log) {
      log->Warning("profile: LastAdTime '" + saved + "' is not a time; the advert wait counts as over");
    }
  }
  GetTimeFromMemory();
  if (timeMins > 0 || timeSecs > 0) {
    AdlIsntReady();
    StartCountdown();
  } else {
    AdReady();
  }
}

void AdTimerManager::Update() {
  if (!GameManager::developmentKeys) return;
  const Input& input = GetInput();
  if (input.KeyPressed(Key::P)) MakeItZero();
  if (input.KeyPressed(Key::O)) ResetTimer();
}

void AdTimerManager::OnFocusGained() {
  GetTimeFromMemory();
}

// The remaining wait within the hour, from the saved start and the device clock.
void AdTimerManager::GetTimeFromMemory() {
  const std::int64_t now = GetServices().clock->LocalTicks();
  const std::int64_t elapsedMs = (now - lastChestOpen) / kTicksPerMillisecond;
  const std::int64_t waitMs = std::int64_t{minutesToWait} * 60'000;
  const float seconds = static_cast<float>(waitMs - elapsedMs) / 1000;
  const int hours = SaturatingInt(seconds) / 3600;
  const int rest = SaturatingInt(seconds - static_cast<float>(hours) * 3600);
  timeMins = rest / 60;
  timeSecs = rest % 60;
  // A start after now means the clock was moved back: a full wait from now.
  if (timeMins > minutesToWait || (timeMins == minutesToWait && timeSecs != 0)) {
    timeMins = minutesToWait;
    timeSecs = 0;
    SaveNow();
  }
}

void AdTimerManager::ResetTimer() {
  adReady = false;
  ++minutesToWait;
  timeMins = minutesToWait;
  timeSecs = 0;
  SaveNow();
  std::int64_t ticks = 0;
  if (Clock::ParseTicks(GetServices().prefs->GetString(keys::LastAdTime), ticks)) lastChestOpen = ticks;
  StartCountdown();
}

void AdTimerManager::AdReady() {
  adReady = true;
  if (gm) gm->adTimerReady = true;
}

void AdTimerManager::AdlIsntReady() {
  adReady = false;
  if (gm) gm->adTimerReady = false;
}

void AdTimerManager::MakeItZero() {
  timeMins = 0;
  timeSecs = 5;
}

void AdTimerManager::SaveNow() {
  GetServices().prefs->SetString(keys::LastAdTime, Clock::FormatTicks(GetServices().clock->LocalTicks()));
}

void AdTimerManager::StartCountdown() {
  StopSequence("minusSec");
  StartSequence("minusSec", minusSec());
}

// One step a second of real time: the wait runs on while the game is slowed or paused.
Sequence AdTimerManager::minusSec() {
  while (!adReady) {
    --timeSecs;
    if (timeSecs <= 0) {
      if (timeMins <= 0) {
        AdReady();
        co_return;
      }
      --timeMins;
      timeSecs = 59;
    }
    co_await WaitRealtime(1);
  }
}

}  // namespace updraft
