#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/render/renderer.hpp"

namespace updraft {

enum class TextAlign { Left, Centre, Right };

// A line of text at its object; `height` is the cap-to-descender height in world units at scale 1.
// The tag "<sprite=0>" inside the text draws the label's inline icon (`inlineIcon`, a picture
// name as for sprites) at text height. The glyphs are laid out again only when the text, colour
// or size changes.
class TextLabel : public Component {
 public:
  TextLabel() = default;
  TextLabel(std::string initial, float textHeight, Color tint = {}, TextAlign align = TextAlign::Centre,
            int layer = 10, int sortOrder = 0)
      : text(std::move(initial)), height(textHeight), color(tint), alignment(align), sortingLayer(layer),
        order(sortOrder) {}

  void SetText(std::string_view value);
  const std::string& Text() const { return text; }

  std::string text;
  float height = 0.4f;
  Color color;
  TextAlign alignment = TextAlign::Centre;
  int sortingLayer = 10;
  int order = 0;
  std::string inlineIcon = "gem";
  Color outline{0, 0, 0, 0};  // alpha 0 = none
  float outlineWidth = 0.04f;  // world units
  float maxWidth = 0;          // world units at scale 1; a longer text shrinks to fit (0 = no limit)

 protected:
  void OnAttached() override;

 private:
  friend class DrawSystem;
  // The glyphs drawn last frame and what they were laid out from: a label set every frame to
  // the same value compares a few fields instead of laying its text out again.
  struct Drawn {
    const Renderer* renderer = nullptr;
    TextRun run;
    bool laid = false;
    bool whole = false;
    std::string text;
    std::string icon;
    int pixelHeight = 0;
    Color color;
    Color outline;
    int outlinePixels = 0;
    int resizingFrames = 0;  // drawn whole while its height keeps changing
    float fit = 1;           // the share of its height a text too long for maxWidth is laid out at
    float fitHeight = 0;     // the full height, room and text `fit` was worked out for
    float fitLimit = 0;
    std::string fitText;
  };
  Drawn drawn;
};

}  // namespace updraft
