#include "monetisation/ad_timer_manager.hpp"

#include <algorithm>
#include <limits>
#include <string>

#include "game_flow/game_manager.hpp"
#include "game_flow/profile_keys.hpp"
#include "game_flow/profile_ranges.hpp"
#include "platform/input/input.hpp"
#include "platform/services/clock.hpp"
#include "platform/services/log.hpp"
#include "platform/services/pref_store.hpp"
#include "run_state/run_flags.hpp"

namespace updraft {
namespace {

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return a <= 0 ? 0 : (a + b - 1) / b; }

}  // namespace

void AdTimerManager::Start() {
  gm = Find<GameManager>();
  lastChestOpen = ReadSavedTicks(*GetServices().prefs, keys::LastAdTime, GetServices().log,
                                 "the advert wait counts as over");
  GetTimeFromMemory();
  if (secondsLeft > 0) {
    AdlIsntReady();
    StartCountdown();
  } else {
    AdReady();
  }
}

void AdTimerManager::Update() {
  if (!RunFlags::developmentKeys) return;
  const Input& input = GetInput();
  if (input.KeyPressed(Key::P)) MakeItZero();
  if (input.KeyPressed(Key::O)) ResetTimer();
}

// Coming back to the game: the clock may have run on or been moved while away.
void AdTimerManager::OnFocusGained() {
  GetTimeFromMemory();
  if (secondsLeft > 0) {
    AdlIsntReady();
    StartCountdown();
  } else if (!adReady) {
    StopSequence("minusSec");
    AdReady();
  }
}

// The remaining wait from the saved start and the device clock, in whole seconds. A start after
// now means the clock was moved back: the stamp becomes now and a full wait begins. (Counting
// only the minutes within the hour, a stamp an hour or a year ahead was never rewritten and
// kept the offers away until the real clock caught up.)
void AdTimerManager::GetTimeFromMemory() {
  const std::int64_t now = GetServices().clock->LocalTicks();
  const std::int64_t waitTicks = std::int64_t{minutesToWait} * 60 * Clock::kTicksPerSecond;
  if (lastChestOpen > now) {
    lastChestOpen = now;
    SaveNow();
  }
  SetRemaining(static_cast<int>(CeilDiv(waitTicks - (now - lastChestOpen), Clock::kTicksPerSecond)));
}

void AdTimerManager::SetRemaining(int seconds) {
  secondsLeft = std::max(0, seconds);
  timeMins = secondsLeft / 60;
  timeSecs = secondsLeft % 60;
}

void AdTimerManager::ResetTimer() {
  adReady = false;
  ++minutesToWait;
  SetRemaining(minutesToWait * 60);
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

void AdTimerManager::MakeItZero() { SetRemaining(5); }

void AdTimerManager::SaveNow() {
  GetServices().prefs->SetString(keys::LastAdTime, Clock::FormatTicks(GetServices().clock->LocalTicks()));
}

void AdTimerManager::StartCountdown() {
  StopSequence("minusSec");
  StartSequence("minusSec", minusSec());
}

// One step a second of real time: the wait runs on while the game is slowed or paused. It counts
// one number of seconds, so every minute lasts sixty of them.
Sequence AdTimerManager::minusSec() {
  while (!adReady) {
    if (secondsLeft <= 0) {
      AdReady();
      co_return;
    }
    co_await WaitRealtime(1);
    SetRemaining(secondsLeft - 1);
  }
}

}  // namespace updraft
