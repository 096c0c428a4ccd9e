#pragma once

#include "platform/core/scene.hpp"

namespace updraft {

class Animator;
class Camera;
class GameManager;
class GameplayMenuManager;
class Line;

// A coin on the course (tag "coin"). Touched by the character it rides along with the camera
// and flies into the coin counter at the top left, and only when it gets there does it count.
// The magnet pulls it onto the character, drawn with a line, with a pull that tightens.
class Coin : public Behaviour {
 public:
  // Where the counter is, from the camera, and how near the coin must come to count.
  static constexpr Vec2 kCounter{-2.6f, 5.4f};
  static constexpr Vec2 kArrived{-2.1f, 4.6f};
  static constexpr float kFlyTime = 0.2f;

  GameplayMenuManager* gameplayMenuManager = nullptr;
  bool collected = false;  // flying to the counter
  float x = 0;
  float y = 0;
  float moveSpeed = 0;
  float moveSpeed2 = 0;
  Camera* cam = nullptr;
  GameManager* gm = nullptr;
  bool coinMagnet = false;       // pulled by the magnet
  float coinMagnetPower = 0.3f;  // smoothing time of the pull; smaller pulls harder
  Animator* anim = nullptr;
  bool once = false;   // out of play: never counted after that
  bool once2 = false;  // the end-of-run clean-up is done
  Line* line = nullptr;

  void Awake() override;
  void Start() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

  void MoveBackToPool();
  void StartMagnet();

 private:
  void FlyToCounter();
  void FollowMagnet();
  void Count();
  void StopPull();
  void StopPullSequence();
  Sequence StartMagnet2();

  Vec2 pullOffset;  // the coin as seen from the character while pulled
  // A pull has been started since the last stop: only then can there be one to stop, and a
  // stop by name costs a search of every running sequence.
  bool pullStarted = false;
};

}  // namespace updraft
