#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace updraft {

class Renderer;

// How a piece of text is to look. `iconName` fills "<sprite=0>"; outline alpha 0 = no outline.
// `whole` asks for one texture for the whole text rather than glyphs: outlined text that is
// fading needs it, or each glyph's outline would show through the fill of the text.
struct TextStyle {
  int pixelHeight = 0;
  Color color;  // its alpha is ignored: the draw's alpha fades
  Color outline{0, 0, 0, 0};
  int outlinePixels = 0;
  std::string_view iconName;
  bool whole = false;
};

// A line of text laid out by a renderer: quads cut from one texture, placed in a box of
// `width` x `height` pixels (origin top left). Keeps its storage when laid out again, so a
// label whose text changes every frame allocates nothing once it has been as long before.
class TextRun {
 public:
  struct Quad {
    float srcX = 0;  // top left in the texture, pixels
    float srcY = 0;
    float w = 0;  // the same size in the texture and in the box
    float h = 0;
    float x = 0;  // top left in the box
    float y = 0;
    Color color;  // times the draw's alpha
  };

  void Clear() {
    quads.clear();
    width = 0;
    height = 0;
    texture = -1;
    atlas = -1;
    stamp = 0;
    owner = nullptr;
  }
  bool Empty() const { return quads.empty() || width <= 0 || height <= 0; }

  std::vector<Quad> quads;
  int width = 0;
  int height = 0;
  // Which renderer laid it out and from what; only that renderer reads these.
  std::int32_t texture = -1;  // a TextureHandle when the run is one whole texture
  int atlas = -1;             // else the glyph atlas it was cut from
  std::uint32_t stamp = 0;    // ... and that atlas's generation then
  const Renderer* owner = nullptr;
};

}  // namespace updraft
