#pragma once

#include "platform/core/scene.hpp"

namespace updraft {

class BuySomethingPooling;
class GameManager;
class GameplayMenuManager;
class WheelTimerManager;

// The prize wheel: it speeds up to a random speed, keeps it for a random time, coasts, crawls
// just under 0.7 degrees a frame, and the first slot to reach the arrow then decides the prize.
// The prize is saved at once; coins fly 1.2 s later and the result panel shows 4.42 s later.
class Wheel : public Behaviour {
 public:
  static constexpr float kCrawlSpeed = 0.7f;  // degrees a frame below which a slot may stop it

  bool spin = false;         // spinning up
  bool stop = false;         // a slot chose the prize: the final stop
  bool SnapToClose = false;  // crawling: the slots listen to the arrow
  float randomWheelSpeed = 0;  // degrees a frame
  float num = 0;               // degrees a frame now
  float moveSpeed = 0;
  float timeToStopWheel = 0;
  GameManager* gm = nullptr;
  SceneObject* wheelBtn = nullptr;
  bool cantPress = false;
  int prize2 = 0;
  GameplayMenuManager* gamePlayMenuManager = nullptr;
  WheelTimerManager* wheelTimerManager = nullptr;
  SceneObject* exitWheelBtn = nullptr;
  SceneObject* centerPosition = nullptr;
  BuySomethingPooling* buySomethingPooling = nullptr;
  bool once = false;          // the one "wheelStop" of a spin is still to play
  bool wheelAfterAd = false;  // the next spin was earned by an advert: the timer is left alone

  void Start() override;
  void Update() override;
  void OnPointerOver() override;

  void StartWheel();
  void Stop(int prize);
  void ResetPlace();
  void Reset();

 private:
  void Turn();
  void Burst();
  void PlaySound(std::string_view name) const;
  Sequence SpinUp();
  Sequence CoinBurst();
  Sequence Payout();
};

}  // namespace updraft
