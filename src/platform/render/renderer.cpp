/*
 * Default text path over the virtual Text() and DrawTexture(): a run remembers its texture handle,
 * so later frames can draw it without laying out again.
 */
#include "platform/render/renderer.hpp"

namespace updraft {

bool Renderer::LayOutText(std::string_view text, const TextStyle& style, TextRun& run) {
  run.Clear();
  run.owner = this;
  run.texture = Text(text, style.pixelHeight, style.color, style.iconName, style.outline, style.outlinePixels);
  if (run.texture < 0) return false;
  TextureSize(run.texture, run.width, run.height);
  if (run.width <= 0 || run.height <= 0) return false;
  const float w = static_cast<float>(run.width);
  const float h = static_cast<float>(run.height);
  run.quads.push_back({0, 0, w, h, 0, 0, Color{}});
  return true;
}

// Two renderers may give out equal handles, so the owner is compared before Touch.
bool Renderer::KeepTextRun(const TextRun& run) { return run.owner == this && run.texture >= 0 && Touch(run.texture); }

void Renderer::DrawTextRun(const TextRun& run, const PixelRect& dst, float rotationDegrees, float alpha, bool flipX) {
  if (run.texture < 0) return;
  // White keeps the colours already in the texture; only alpha varies.
  DrawTexture(run.texture, dst, rotationDegrees, Color{1, 1, 1, alpha}, flipX, nullptr);
}

}  // namespace updraft
