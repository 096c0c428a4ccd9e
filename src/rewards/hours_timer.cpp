#include "rewards/hours_timer.hpp"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "game_flow/game_manager.hpp"
#include "game_flow/profile_ranges.hpp"
#include "platform/render/text_label.hpp"
#include "platform/services/clock.hpp"
#include "platform/services/log.hpp"
#include "platform/services/pref_store.hpp"

namespace updraft {
namespace {

constexpr int kMaxHours = 24 * 365;  // a cycle longer than a year is a scene fault

int SaturatedSeconds(std::int64_t milliseconds) {
  const std::int64_t seconds = milliseconds / 1000;
  return static_cast<int>(std::clamp<std::int64_t>(seconds, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

}  // namespace

void HoursTimer::Start() {
  gm = Find<GameManager>();
  hoursToWait = std::clamp(hoursToWait, 1, kMaxHours);
  hoursToWait2 = hoursToWait * 3'600'000;
  lastChestOpen = ReadSavedTicks(*GetServices().prefs, key, GetServices().log, "the reward is due now");
  GetTimeFromMemory();
  if (SecondsLeft() <= 0) {
    BecomeReady();
  } else {
    BecomeNotReady();
    StartCountdown();
  }
}

// Back in the game: the clock may have run on or been moved while away. A running countdown goes
// on from the new values; a finished one stays finished.
void HoursTimer::OnFocusGained() {
  if (Ready()) return;
  GetTimeFromMemory();
  if (SecondsLeft() <= 0) {
    StopSequence("minusSec");
    BecomeReady();
  }
}

// With no saved start the elapsed time is the whole tick count and the reward is due at once. A
// start after now (the clock was set back) would leave more than a full wait: the cycle restarts
// from now, in memory as on disk, so the countdown and the next launch agree.
void HoursTimer::GetTimeFromMemory() {
  const std::int64_t now = GetServices().clock->LocalTicks();
  const std::int64_t elapsed = (now - lastChestOpen) / 10'000;
  const int seconds = SaturatedSeconds(std::int64_t{hoursToWait2} - elapsed);
  if (seconds > hoursToWait * 3600) {
    SaveNow();
    lastChestOpen = now;
    SetRemaining(hoursToWait * 3600);
    return;
  }
  SetRemaining(seconds);
}

void HoursTimer::MakeItZero() { SetRemaining(5); }

void HoursTimer::RestartCycle() {
  SetRemaining(hoursToWait * 3600);
  SaveNow();
  std::int64_t ticks = 0;
  if (Clock::ParseTicks(GetServices().prefs->GetString(key), ticks)) lastChestOpen = ticks;
  StartCountdown();
}

void HoursTimer::StartCountdown() {
  StopSequence("minusSec");
  StartSequence("minusSec", minusSec());
}

void HoursTimer::SaveNow() {
  GetServices().prefs->SetString(key, Clock::FormatTicks(GetServices().clock->LocalTicks()));
}

// Negative parts stand for a time already past.
void HoursTimer::SetRemaining(int seconds) {
  timeHours = seconds / 3600;
  timeMins = (seconds % 3600) / 60;
  timeSecs = seconds % 60;
}

void HoursTimer::WriteTimerText() {
  if (!timerText) return;
  char text[40];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", timeHours, timeMins, timeSecs);
  timerText->SetText(text);
}

// One step a second of real time, independent of the game's speed. It counts one number of
// seconds, so every minute on the label lasts sixty of them and the last step shows 00:00:01.
Sequence HoursTimer::minusSec() {
  while (!Ready()) {
    const int left = SecondsLeft() - 1;
    if (left <= 0) {
      SetRemaining(0);
      BecomeReady();
      co_return;
    }
    SetRemaining(left);
    WriteTimerText();
    co_await WaitRealtime(1);
  }
}

}  // namespace updraft
