#pragma once

#include "platform/core/scene.hpp"

namespace updraft {

class Animator;
class GameManager;

// The marker line on the course at the height where this run beats the best score. The score
// system places it; when the character reaches it, it chimes and its two halves open.
class HighScore : public Behaviour {
 public:
  Animator* left = nullptr;
  Animator* right = nullptr;
  GameManager* gm = nullptr;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  // Closes both halves again for the next run.
  void ResetHighScoreAnimation();
};

}  // namespace updraft
