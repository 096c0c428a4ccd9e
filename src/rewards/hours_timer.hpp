#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/scene.hpp"

namespace updraft {

class GameManager;
class TextLabel;

// A reward that comes back every `hoursToWait` hours of the device's clock: the wheel's free
// spin and the free gems. The start of the cycle is saved as a local tick count, so the wait runs
// on while the game is closed; the countdown on screen steps once a second of real time.
class HoursTimer : public Behaviour {
 public:
  TextLabel* timerText = nullptr;
  int timeHours = 0;
  int timeMins = 0;
  int timeSecs = 0;
  int hoursToWait = 1;  // a scene value: a positive number of hours
  int hoursToWait2 = 0;  // the same in milliseconds
  std::int64_t lastChestOpen = 0;  // start of the current cycle, as a local tick count
  GameManager* gm = nullptr;

  void Start() override;
  void OnFocusGained() override;

  // The remaining time from the saved start and the device clock.
  void GetTimeFromMemory();
  // Remaining time 0:00:05, for trying the reward out.
  void MakeItZero();
  int SecondsLeft() const { return timeHours * 3600 + timeMins * 60 + timeSecs; }

 protected:
  explicit HoursTimer(std::string_view savedKey) : key(savedKey) {}

  virtual bool Ready() const = 0;
  virtual void BecomeReady() = 0;
  virtual void BecomeNotReady() = 0;

  // A new cycle from now: the full wait, saved, and the countdown started.
  void RestartCycle();
  void StartCountdown();

 private:
  std::string_view key;

  void SaveNow();
  void SetRemaining(int seconds);
  void WriteTimerText();
  Sequence minusSec();
};

}  // namespace updraft
