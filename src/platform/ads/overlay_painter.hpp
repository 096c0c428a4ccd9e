#pragma once

#include <string_view>

#include "platform/core/math.hpp"
#include "platform/render/renderer.hpp"

namespace updraft {

// Small drawing and hit-testing helpers shared by the demo advert and store windows.
class OverlayPainter {
 public:
  // Draws a line of text centred on (centreX, centreY) in renderer pixels.
  static void CentredText(Renderer& renderer, std::string_view text, int pixelHeight, Color color, float centreX,
                          float centreY);
  // A box with a centred caption: the demo windows' buttons.
  static void Button(Renderer& renderer, const PixelRect& rect, std::string_view caption, Color fill, Color textColor);
  // The input's pointer (origin bottom left, y up) in renderer pixels (origin top left, y down).
  static Vec2 ToRendererPixels(Vec2 pointer, int areaHeight);
  static bool Contains(const PixelRect& rect, Vec2 rendererPixels);
};

}  // namespace updraft
