#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input.hpp"
#include "platform/render/renderer.hpp"

namespace updraft {

// Remembers the filled rectangles and the texts drawn since the last Clear; each text texture
// is 10 px wide per character and as high as asked.
class OverlayTestRenderer : public Renderer {
 public:
  struct Fill {
    PixelRect rect;
    Color color;
  };

  OverlayTestRenderer(int w = 1080, int h = 1920) : width(w), height(h) {}

  int PixelWidth() const override { return width; }
  int PixelHeight() const override { return height; }
  void BeginFrame(Color) override {}
  TextureHandle Picture(std::string_view, int, int, float) override { return -1; }
  TextureHandle Text(std::string_view text, int pixelHeight, Color, std::string_view, Color, int) override {
    made.emplace_back(text);
    heights.push_back(pixelHeight);
    return static_cast<TextureHandle>(made.size() - 1);
  }
  void TextureSize(TextureHandle t, int& w, int& h) const override {
    w = static_cast<int>(made[static_cast<std::size_t>(t)].size()) * 10;
    h = heights[static_cast<std::size_t>(t)];
  }
  void DrawTexture(TextureHandle t, const PixelRect&, float, Color, bool, const PixelRect*) override {
    texts.push_back(made[static_cast<std::size_t>(t)]);
  }
  void DrawLine(float, float, float, float, float, Color) override {}
  void FillRect(const PixelRect& rect, Color color) override { fills.push_back({rect, color}); }
  void EndFrame() override {}
  bool SavePng(const std::string&, std::string&) override { return false; }

  void Clear() {
    texts.clear();
    fills.clear();
  }
  bool Drew(std::string_view text) const {
    for (const std::string& t : texts) {
      if (t == text) return true;
    }
    return false;
  }

  // A press at the centre of a renderer-pixel rectangle, as the window would report it:
  // input pixels have their origin at the bottom left.
  Vec2 InputPointAt(const PixelRect& rect) const {
    return {rect.x + rect.w * 0.5f, static_cast<float>(height) - (rect.y + rect.h * 0.5f)};
  }

  int width;
  int height;
  std::vector<std::string> made;
  std::vector<int> heights;
  std::vector<std::string> texts;
  std::vector<Fill> fills;
};

}  // namespace updraft
