/*
 * Stands in for a drawing backend while still reporting a screen size, so code that lays things
 * out from the pixel width and height has real numbers to work with. The size is set once at
 * construction and is the object's only state; the drawing calls neither read nor change it.
 */
#pragma once

#include "platform/render/renderer.hpp"

namespace updraft {

// Draws nothing: for headless runs and tests that do not look at pictures.
class NullRenderer : public Renderer {
 public:
  // The default is a portrait screen, 1080 wide and 1920 high; the values are taken as given, with
  // no check for zero or negative sizes.
  NullRenderer(int width = 1080, int height = 1920) : width(width), height(height) {}

  int PixelWidth() const override { return width; }
  int PixelHeight() const override { return height; }
  void BeginFrame(Color clear) override;
  TextureHandle Picture(std::string_view name, int pixelWidth, int pixelHeight, float corner) override;
  TextureHandle Text(std::string_view text, int pixelHeight, Color color, std::string_view iconName, Color outline,
                     int outlinePixels) override;
  void TextureSize(TextureHandle texture, int& w, int& h) const override;
  void DrawTexture(TextureHandle texture, const PixelRect& dst, float rotationDegrees, Color tint, bool flipX,
                   const PixelRect* clip) override;
  void DrawLine(float x1, float y1, float x2, float y2, float widthPixels, Color color) override;
  void FillRect(const PixelRect& rect, Color color) override;
  void EndFrame() override;
  bool SavePng(const std::string& path, std::string& message) override;

 private:
  int width;
  int height;
};

}  // namespace updraft
