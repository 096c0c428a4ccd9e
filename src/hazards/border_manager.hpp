#pragma once

#include "platform/core/scene.hpp"

namespace updraft {

class Camera;

// Keeps the border object level with the camera. The border's collider is fitted to the view
// when the scene starts (after the screen fitting has sized the camera): its bottom edge lies
// `marginBelow` under the bottom of the view, so course objects leave it only once they are out
// of sight below, and it reaches `reachAbove` over the camera, past where the spawner lays rows.
class BorderManager : public Behaviour {
 public:
  Camera* cam = nullptr;
  float marginBelow = 1.0f;
  float reachAbove = 16.0f;
  float width = 12.0f;  // wide enough to hold a fire sliding out sideways

  void Start() override;
  void Update() override;

 private:
  void FitToView();
};

}  // namespace updraft
