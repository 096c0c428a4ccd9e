#pragma once

#include <string_view>

#include "platform/core/scene.hpp"

namespace updraft {

class GameManager;
class PlayerController;

// Receives the end events of the character's animations (moves, attack, death, fly-in) and, in
// the main menu, turns a press on the character into opening the shop.
class PlayerEffects : public Behaviour {
 public:
  static constexpr float kOutOfViewX = 5;

  PlayerController* player = nullptr;
  bool notMoving = true;  // cleared for 0.5 s after every move (the character's MoveAnimationStop)
  GameManager* gm = nullptr;
  bool onBtn = false;  // a press began on the character while the main menu showed

  void Start() override;
  bool OnAnimationEvent(std::string_view operation) override;
  bool HandlesPointer() const override { return true; }
  void OnPointerOver() override;
  void OnPointerLeave() override;

  void FinishMoveRight();
  void FinishMoveLeft();
  void FinishMoveUpAttack();
  void FinishDieRegular();
  void FinishFlyToGame();

 private:
  bool MainMenuShowing() const;
  void BackToClimbing();
};

}  // namespace updraft
