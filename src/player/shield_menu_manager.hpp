#pragma once

#include "platform/core/scene.hpp"

namespace updraft {

class GameManager;
class TextLabel;

// The shield bar of a run: it spends one stored shield each time the player raises a shield
// and shows how long that shield lasts, emptying leftwards. With none stored it opens the
// out-of-shields menu instead, unless a coin bomb or magnet runs or the wall warning shows.
class ShieldMenuManager : public Behaviour {
 public:
  static constexpr float kTravel = 1.62f;  // local units the bar covers over a shield

  SceneObject* shieldBar = nullptr;
  float shieldBarPlacex = 0;
  float saveShieldBarPlacex = 0;
  TextLabel* shieldsText = nullptr;  // the stored shields, "x" and the count
  bool downFill = false;
  GameManager* gm = nullptr;
  SceneObject* parentToHide = nullptr;  // the bar's group: its icon and track
  float step = 0;                       // units per second
  // The bar is drawn only inside this track, which rides with the camera.
  SceneObject* track = nullptr;

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  // Spends one stored shield and runs the bar over `duration` seconds; false when none is
  // stored (the out-of-shields menu may open).
  bool Shield(float duration);
  void Reset();
  // A shield that breaks or is given back empties its bar at once; the group stays for the
  // cooling.
  void HideBar();
  void WriteShields();

 private:
  void SetBarX(float x);
};

}  // namespace updraft
