/*
 * Draws boxes and centred text through the renderer and tests points against rectangles measured
 * from the top left, so a pointer has to pass through ToRendererPixels before Contains.
 */
#include "platform/ads/overlay_painter.hpp"

#include <cmath>

namespace updraft {

void OverlayPainter::CentredText(Renderer& renderer, std::string_view text, int pixelHeight, Color color, float centreX,
                                 float centreY) {
  const TextureHandle texture = renderer.Text(text, pixelHeight, color, "", Color{0, 0, 0, 0}, 0);
  if (texture < 0) return;
  int w = 0;
  int h = 0;
  renderer.TextureSize(texture, w, h);
  // Rounding keeps the texture on whole pixels: a width of 101 centred on 200 starts at 150, not
  // 149.5.
  const PixelRect dst{std::round(centreX - w * 0.5f), std::round(centreY - h * 0.5f), static_cast<float>(w),
                      static_cast<float>(h)};
  renderer.DrawTexture(texture, dst, 0, Color{}, false, nullptr);
}

void OverlayPainter::Button(Renderer& renderer, const PixelRect& rect, std::string_view caption, Color fill,
                            Color textColor) {
  renderer.FillRect(rect, fill);
  const int textHeight = static_cast<int>(rect.h * 0.6f);
  CentredText(renderer, caption, textHeight, textColor, rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f);
}

Vec2 OverlayPainter::ToRendererPixels(Vec2 pointer, int areaHeight) {
  return {pointer.x, static_cast<float>(areaHeight) - pointer.y};
}

bool OverlayPainter::Contains(const PixelRect& rect, Vec2 p) {
  // The right and bottom edges are outside, so touching rectangles never both claim a point.
  return p.x >= rect.x && p.x < rect.x + rect.w && p.y >= rect.y && p.y < rect.y + rect.h;
}

}  // namespace updraft
