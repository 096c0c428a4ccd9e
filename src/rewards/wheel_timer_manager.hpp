#pragma once

#include "rewards/hours_timer.hpp"

namespace updraft {

class Animator;

// The prize wheel's free spin: one every `hoursToWait` hours, saved under "LastWheel", and the
// look of the wheel button in the main menu. One extra spin per cycle may be earned by watching
// an advert ("WatchedAdAfterWheel" counts them since the wheel last became ready).
class WheelTimerManager : public HoursTimer {
 public:
  bool wheelReady = false;
  SceneObject* timerHide = nullptr;      // the countdown on the wheel button
  SceneObject* darkWheelHide = nullptr;  // the dark cover over the button
  SceneObject* sun = nullptr;            // the glow behind the button
  Animator* anim = nullptr;              // "shakeTimer" when the wheel is pressed too early

  WheelTimerManager();
  void Update() override;

  // A free spin was taken: the cycle restarts from now.
  void GrabPrize();
  void WheelReady();
  void WheelIsntReady();
  void AdWheelVisible();
  void AdWheelNotVisible();

 protected:
  bool Ready() const override { return wheelReady; }
  void BecomeReady() override { WheelReady(); }
  void BecomeNotReady() override { WheelIsntReady(); }
};

}  // namespace updraft
