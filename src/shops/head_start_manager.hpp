#pragma once

#include "platform/core/scene.hpp"

namespace updraft {

class Animator;
class GameManager;
class GameplayMenuManager;
class Sprite;
class Swipe;
class TextLabel;

// The two-second head-start offer at the start of a run: use a stored head start or buy one
// on the spot, and the character is launched with a long boost. A tap anywhere, a move or the
// countdown bar reaching its top declines it. It lives on an object that stays active; the
// panel it drives is the controller's `headStartMenu`.
class HeadStartManager : public Behaviour {
 public:
  static constexpr float kBarRise = 0.445f;       // the bar's travel, local units
  static constexpr float kFlashAfter = 0.1f;      // the launch flash, when a head start was taken
  static constexpr float kHideAfterFlash = 0.6f;  // the panel goes once its exit has played

  SceneObject* bar = nullptr;  // rises along its local y while the offer runs
  float barPlacey = 0;
  float saveBarPlacey = 0;
  bool downFill = false;
  float step = 0;  // rise per second
  GameManager* gm = nullptr;
  GameplayMenuManager* gameplayMenuManager = nullptr;
  Swipe* swipe = nullptr;
  Animator* anim = nullptr;  // the panel's: "headStartIn" when it opens, "headStartGo" when it leaves
  bool cantPress = false;    // the offer has been answered
  TextLabel* coinsToBuyHeadStartText = nullptr;
  bool buy = false;  // answered with a head start, used or bought
  SceneObject* buyBtn = nullptr;
  SceneObject* useBtn = nullptr;
  TextLabel* headStartsText = nullptr;
  TextLabel* upgradeMenuHeadStartsText = nullptr;
  // The bar is drawn only inside its track; the track rides with the camera, so the clip
  // follows it every frame the panel shows.
  Sprite* barFill = nullptr;
  SceneObject* barTrack = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  void Begin(float duration);
  void UseHeadStart();
  void BuyHeadStart();
  void PlayExitAnim();
  void ExitMenu();
  void StartExitMenu0();  // the flash, then the panel goes

 private:
  void WriteHeadStarts();
  void LaunchHeadStart();
  void SetBarY(float y);
  Sequence ExitMenu0();
};

}  // namespace updraft
