#pragma once

#include <cstdint>

#include "platform/core/scene.hpp"

namespace updraft {

class GameManager;

// The saved wait between two advert offers on the death menu. It counts down in real time, is
// saved across launches under "LastAdTime", and grows by one minute at every offer until the app
// is closed.
class AdTimerManager : public Behaviour {
 public:
  int timeMins = 0;
  int timeSecs = 0;
  int secondsLeft = 0;  // the whole remaining wait; timeMins and timeSecs show it
  int minutesToWait = 3;  // a scene value: a few minutes, under an hour
  bool adReady = false;
  std::int64_t lastChestOpen = 0;  // start of the wait, as a local tick count
  GameManager* gm = nullptr;

  void Start() override;
  void Update() override;
  void OnFocusGained() override;

  void ResetTimer();
  void GetTimeFromMemory();
  void AdReady();
  void AdlIsntReady();
  void MakeItZero();

 private:
  void SaveNow();
  void SetRemaining(int seconds);
  void StartCountdown();
  Sequence minusSec();
};

}  // namespace updraft
