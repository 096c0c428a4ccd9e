#pragma once

#include "platform/core/scene.hpp"

namespace updraft {

class Camera;
class Collider;
class Purchaser;
class UpgradesShopManager;

// A list the player drags up and down. It sits on the page's list area, moves the list object
// in its local y and blocks the page's buy buttons while a drag has really moved it, so that
// the release of a drag never buys.
class Scrolling : public Behaviour {
 public:
  static constexpr float kOverscroll = 1.85f;   // how far past either end a drag may pull
  static constexpr float kTapSlack = 0.15f;     // a drag this short still lets the buttons work
  static constexpr float kGlideSeconds = 0.1f;  // back into range, or to the top
  static constexpr float kHideFirstY = 1.4f;
  static constexpr float kHideSecondY = 2.8f;
  static constexpr float kHideThirdY = 4.2f;

  bool shop1 = false;  // the upgrades page's list; else the coins page's
  UpgradesShopManager* upgradesShopManager = nullptr;
  Purchaser* purchaser = nullptr;
  Camera* cam = nullptr;
  bool moving = false;
  float rectYStartPos = 0;
  float clickYStartPos = 0;
  float placeY = 0;
  float moveSpeed = 0;
  bool resetPlace = false;
  bool cantMove = false;
  float yBottom = 0;  // the largest local y at rest
  SceneObject* list = nullptr;  // what moves: the page's "list"
  SceneObject* hideFirst = nullptr;
  SceneObject* hideSecond = nullptr;
  SceneObject* hideThird = nullptr;

  void Awake() override;
  void OnActivated() override { ResetPlace(); }
  void Update() override;

  void MoveToPlace();
  void ResetPlace();

 private:
  bool PointerOverArea() const;
  float PointerWorldY() const;
  float ListY() const;
  void SetListY(float y);
  void SetBuyBlock(bool blocked);
  void BeginDrag();
  void Drag();
  void Settle();
  void HideScrolledPast(float y);
  void ShowScrolledBack(float y);
};

}  // namespace updraft
