#pragma once

#include "platform/core/scene.hpp"

namespace updraft {

class GameManager;

// The camera holder that rides with the character: vertically exactly with its climb, sideways
// only a little towards its column (a third of its x while boosting), so the whole course stays
// in view. While the death menu shows it drifts back to the centre.
class CameraController : public Behaviour {
 public:
  static constexpr float kHolderZ = -10;

  GameManager* gm = nullptr;
  float placex = 0;  // sideways target: -0.5, 0 or 0.5
  float num = 0;     // x placed this frame
  float moveSpeed = 0;
  bool playerDied = false;
  float upInDifferentScreenRatio = 0;

  void Start() override;
  void LateUpdate() override;
  void ResetCam();

 private:
  bool Follow();
};

}  // namespace updraft
