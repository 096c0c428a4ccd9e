#pragma once

#include "rewards/hours_timer.hpp"

namespace updraft {

class Animator;

// The toy machine's free play: one every `hoursToWait` hours, saved under "LastToyPlay" when the
// claw drops, so the machine is not a tap that pays coins forever. While the play waits, the main
// menu's toy button is dark with its countdown, and an advert (when one is ready) buys one play.
class ToyTimerManager : public HoursTimer {
 public:
  bool toyReady = false;
  SceneObject* timerHide = nullptr;  // the countdown on the toy button
  SceneObject* darkCover = nullptr;  // the dark cover over the button
  SceneObject* glow = nullptr;       // the glow behind the button while a play is free
  Animator* anim = nullptr;          // "shakeTimer" when the button is pressed too early

  ToyTimerManager();

  // The free play was used: the cycle restarts from now.
  void GrabPlay();
  // The advert badge on the button, while the play waits and an advert is ready.
  void ShowAdvertOffer(bool advertReady);

 protected:
  bool Ready() const override { return toyReady; }
  void BecomeReady() override;
  void BecomeNotReady() override;
};

}  // namespace updraft
