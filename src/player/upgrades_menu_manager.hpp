#pragma once

#include <string>

#include "platform/core/scene.hpp"

namespace updraft {

class Sprite;

// Which power-up the timer bar is showing.
enum class PowerUpBar { None, Boost, CoinBomb, Magnet };

// The small bar at the foot of the run's screen that shows how long the running boost, coin
// bomb or magnet lasts. The bar slides towards +x over the power-up's time and is drawn only
// inside its track, so it empties as it goes. A boost also shows a marker where its full speed
// ends; once the bar reaches it, the marker rides on the bar.
class UpgradesMenuManager : public Behaviour {
 public:
  static constexpr float kTravel = 1.62f;  // local units the bar covers over a power-up
  static constexpr float kBarEnd = 2.84f;  // the bar's local x when a power-up is over
  static constexpr float kBoostWindDown = 3.78423f;

  SceneObject* shieldBar = nullptr;  // the moving bar; it carries the tinted sprite
  float barPlacex = 0;
  float saveBarPlacex = 0;
  bool downFill = false;
  SceneObject* parentToHide = nullptr;
  Sprite* Icon = nullptr;
  std::string boostIcon;
  std::string coinBombIcon;
  std::string magnetIcon;
  Color boostFillColor;
  Color coinBombFillColor;
  Color magnetFillColor;
  float step = 0;
  SceneObject* bar2 = nullptr;  // the boost marker
  bool boostDownFill = false;
  // The bar and marker are drawn only inside the track, which rides with the camera.
  SceneObject* track = nullptr;

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  void Boost(float duration);
  void CoinBomb(float duration);
  void Magnet(float duration);
  void Reset();
  // A power-up that ends hides the bar only while the bar still shows it: a newer power-up
  // keeps its own bar.
  void ResetIfShowing(PowerUpBar powerUp);
  PowerUpBar Showing() const { return showing; }

 private:
  void Show(PowerUpBar powerUp, float duration, const std::string& icon, Color fill);
  void SetBarX(float x);
  static void SetLocalX(SceneObject* object, float x);
  static float LocalX(const SceneObject* object);

  PowerUpBar showing = PowerUpBar::None;
};

}  // namespace updraft
