#pragma once

#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/render/renderer.hpp"

namespace updraft {

// A picture drawn at its object, `size` world units at scale 1, tinted by `color`.
// `picture` names an SVG in assets/sprites ("saw" -> saw.svg) or a shape drawn in code:
// "shape:rect", "shape:circle", "shape:roundrect" (corner radius `corner`, world units),
// "shape:ring" (`corner` = ring thickness).
// Sprites draw by sorting layer, then order, then scene order.
class Sprite : public Component {
 public:
  Sprite() = default;
  Sprite(std::string pictureName, Vec2 worldSize, Color tint = {}, int layer = 0, int sortOrder = 0)
      : picture(std::move(pictureName)), size(worldSize), color(tint), sortingLayer(layer), order(sortOrder) {}

  std::string picture;
  std::vector<std::string> frames;  // optional: pictures picked by `frame` (animations)
  int frame = -1;                   // -1 = `picture`
  Vec2 size{1, 1};
  Color color;
  int sortingLayer = 0;
  int order = 0;
  bool flipX = false;
  float corner = 0.1f;
  // Texels per screen pixel, up to 1: a soft picture (a sky, say) drawn from half its pixels
  // looks the same and holds a quarter of the memory.
  float texelsPerPixel = 1;
  // Sprite mask: when set, only the part inside this world rectangle (centre, size) is drawn.
  bool masked = false;
  Vec2 maskCentre;
  Vec2 maskSize;

  const std::string& CurrentPicture() const;

 protected:
  void OnAttached() override;

 private:
  friend class DrawSystem;
  // The texture drawn last frame and what it was made for, so an unchanged sprite skips the
  // renderer's cache look-up.
  struct Drawn {
    const Renderer* renderer = nullptr;
    TextureHandle texture = -1;
    std::string picture;
    int pixelWidth = 0;
    int pixelHeight = 0;
    float corner = 0;
  };
  Drawn drawn;
};

}  // namespace updraft
