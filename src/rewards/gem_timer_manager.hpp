#pragma once

#include "rewards/hours_timer.hpp"

namespace updraft {

// The free gems: due every `hoursToWait` hours, saved under "LastAdGem". While they are due the
// main menu offers the gem advert; while they wait it offers the chest advert instead, and the
// coins page's advert button shows the matching picture.
class GemTimerManager : public HoursTimer {
 public:
  bool gemReady = false;

  GemTimerManager();
  void Update() override;

  // A gem advert was watched: the cycle restarts from now.
  void GrabGem();
  void GemReady();
  void GemIsntReady();

 protected:
  bool Ready() const override { return gemReady; }
  void BecomeReady() override { GemReady(); }
  void BecomeNotReady() override { GemIsntReady(); }
};

}  // namespace updraft
