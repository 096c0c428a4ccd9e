#pragma once

#include <array>
#include <string>

#include "platform/core/scene.hpp"

namespace updraft {

class Camera;

// Three background pictures stacked under the camera. Whenever the camera climbs near the top
// edge of the middle one, the lowest is moved one height above the upper one, so the climb
// never runs out of background. Each set has a picture for either level colour.
class Tiling : public Behaviour {
 public:
  int offsetX = 2;  // how far below the middle picture's top edge the camera may be
  float spriteHeight = 0;
  Camera* cam = nullptr;
  std::array<SceneObject*, 3> pics{};  // (middle, upper, lower) once running
  SceneObject* tempBackground = nullptr;
  float edgeVisiblePositionRUp = 0;
  Vec3 newPosition;
  Vec3 a, b, c;            // where the three stood when the scene started
  float spriteScaleY = 0;  // 0 is read as 1
  std::string sprite1;     // picture for level colour 1
  std::string sprite2;     // picture for level colour 2
  bool dontChangeColor = false;

  void Start() override;
  void Update() override;

  void ResetPosition();
  void ChangeColors();
  void ChangeColorsBack();

 private:
  void MoveLowestUp();
  void ShowPicture(const std::string& picture);
};

}  // namespace updraft
