#pragma once

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace updraft {

struct Screen;

// The orthographic main camera. Its object's world position is the view centre. Screen
// points are pixels of the game area (origin bottom left); viewport points run 0..1.
class Camera : public Component {
 public:
  float orthographicSize = 5;  // half the visible height, in world units
  Color background = Color::Rgb(0x87ceeb);

  float Aspect() const;  // width / height of the screen
  Vec3 ScreenToWorld(Vec3 screenPoint) const;
  Vec3 WorldToScreen(Vec3 worldPoint) const;
  Vec3 ScreenToViewport(Vec3 screenPoint) const;
  Vec3 ViewportToWorld(Vec3 viewportPoint) const;
  Vec3 WorldToViewport(Vec3 worldPoint) const;
  float PixelsPerUnit() const;

 protected:
  void OnAttached() override;

 private:
  const Screen& GetScreen() const;
};

}  // namespace updraft
