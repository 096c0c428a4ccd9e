#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/math.hpp"
#include "platform/render/text_run.hpp"

namespace updraft {

struct PixelRect {
  float x = 0;  // left, pixels from the left of the game area
  float y = 0;  // top, pixels from the top of the game area
  float w = 0;
  float h = 0;
};

using TextureHandle = std::int32_t;  // < 0 = none

// The drawing backend: pixel-space primitives only, nothing about scenes. Coordinates are
// output pixels of the game area, origin top left (the draw system converts from world).
class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual int PixelWidth() const = 0;   // the game area in output pixels
  virtual int PixelHeight() const = 0;

  virtual void BeginFrame(Color clear) = 0;
  // A picture (SVG name or "shape:..." name) rasterised for about this many pixels; cached.
  // `corner` is the round rectangle's corner radius or the ring's thickness, as a fraction of
  // the shorter side.
  virtual TextureHandle Picture(std::string_view name, int pixelWidth, int pixelHeight, float corner) = 0;
  // A text texture, cached by text, pixel height and colour; `iconName` fills "<sprite=0>".
  // The texture is about `pixelHeight` high (never under 12); `color`'s alpha is ignored (tint the
  // draw to fade); outline alpha 0 = no outline.
  virtual TextureHandle Text(std::string_view text, int pixelHeight, Color color, std::string_view iconName,
                             Color outline, int outlinePixels) = 0;
  virtual void TextureSize(TextureHandle texture, int& w, int& h) const = 0;
  // Marks a texture handed out earlier as used this frame. False when the renderer has let it
  // go (or does not keep handles): ask Picture / Text again. Lets callers that remember their
  // handle skip the cache look-up.
  virtual bool Touch(TextureHandle /*texture*/) { return false; }
  // `dst` is the unrotated rectangle; it turns by `rotationDegrees` clockwise on screen about
  // its centre, after the optional mirror. `clip`, when given, limits drawing to that rectangle.
  virtual void DrawTexture(TextureHandle texture, const PixelRect& dst, float rotationDegrees, Color tint,
                           bool flipX, const PixelRect* clip) = 0;
  // Lays `text` out in `run` (reusing its storage); false when there is nothing to draw. The
  // default is one Text() texture as a single quad; a renderer with a glyph atlas does better.
  virtual bool LayOutText(std::string_view text, const TextStyle& style, TextRun& run);
  // Marks a run laid out earlier as used this frame. False when it must be laid out again (the
  // renderer let its texture go, or it came from another renderer).
  virtual bool KeepTextRun(const TextRun& run);
  // Draws a run with its box stretched over `dst`, turned and mirrored as DrawTexture does;
  // `alpha` multiplies every quad's colour.
  virtual void DrawTextRun(const TextRun& run, const PixelRect& dst, float rotationDegrees, float alpha, bool flipX);
  virtual void DrawLine(float x1, float y1, float x2, float y2, float widthPixels, Color color) = 0;
  virtual void FillRect(const PixelRect& rect, Color color) = 0;
  virtual void EndFrame() = 0;  // presents

  // Whether a frame must be drawn even when it would show exactly what the last one showed (a
  // capture is wanted, the window was uncovered). A renderer that does not say draws them all.
  virtual bool RedrawNeeded() const { return true; }
  // This frame was not drawn: the last one presented shows it already.
  virtual void FrameSkipped() {}
  // Changes whenever a texture handed out may show other pixels than before.
  virtual std::uint64_t ContentVersion() const { return 0; }
  // Writes the last finished frame as PNG; false with a message when it cannot.
  virtual bool SavePng(const std::string& path, std::string& message) = 0;
};

}  // namespace updraft
