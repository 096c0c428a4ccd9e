#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/renderer.hpp"

namespace updraft {

// Stands in for a renderer while a frame is walked once more without drawing: texture and text
// look-ups go to the real renderer, and every draw is written down as plain words. Two frames
// with the same words show the same pixels, so the second need not be drawn at all.
class FrameSignature : public Renderer {
 public:
  FrameSignature();

  // Starts writing a frame down for `inner`.
  void Begin(Renderer& inner);
  // True when the frame just written down is the one written down before it; either way it
  // becomes the one the next frame is compared with.
  bool SameAsLast();
  // The screen no longer shows the last frame written down (one was drawn without a signature).
  void Forget();

  int PixelWidth() const override { return inner->PixelWidth(); }
  int PixelHeight() const override { return inner->PixelHeight(); }
  void BeginFrame(Color clear) override;
  TextureHandle Picture(std::string_view name, int pixelWidth, int pixelHeight, float corner) override {
    return inner->Picture(name, pixelWidth, pixelHeight, corner);
  }
  TextureHandle Text(std::string_view text, int pixelHeight, Color color, std::string_view iconName, Color outline,
                     int outlinePixels) override {
    return inner->Text(text, pixelHeight, color, iconName, outline, outlinePixels);
  }
  void TextureSize(TextureHandle texture, int& w, int& h) const override { inner->TextureSize(texture, w, h); }
  bool Touch(TextureHandle texture) override { return inner->Touch(texture); }
  bool LayOutText(std::string_view text, const TextStyle& style, TextRun& run) override {
    return inner->LayOutText(text, style, run);
  }
  bool KeepTextRun(const TextRun& run) override { return inner->KeepTextRun(run); }
  void DrawTextRun(const TextRun& run, const PixelRect& dst, float rotationDegrees, float alpha, bool flipX) override;
  void DrawTexture(TextureHandle texture, const PixelRect& dst, float rotationDegrees, Color tint, bool flipX,
                   const PixelRect* clip) override;
  void DrawLine(float x1, float y1, float x2, float y2, float widthPixels, Color color) override;
  void FillRect(const PixelRect& rect, Color color) override;
  void EndFrame() override {}
  bool SavePng(const std::string& path, std::string& message) override { return inner->SavePng(path, message); }

 private:
  void Word(std::uint32_t w) { now.push_back(w); }
  void Number(float f);
  void Rect(const PixelRect& r);
  void Paint(Color c);

  Renderer* inner = nullptr;
  std::vector<std::uint32_t> now;
  std::vector<std::uint32_t> last;
  bool lastKnown = false;
};

}  // namespace updraft
