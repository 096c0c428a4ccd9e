#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/text_run.hpp"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct _TTF_Font;

namespace updraft {

// Every glyph of one font pixel height, fill and outline, rasterised once into one texture,
// with their advances and pair kerning measured once; and the inline icons at that height.
// Lays a line of text out as quads cut from it, placed exactly where SDL_ttf would put each
// glyph in a texture of the whole line, so labels look as they always did.
class GlyphAtlas {
 public:
  // `font` stays the caller's and must outlive the atlas.
  GlyphAtlas(SDL_Renderer* renderer, _TTF_Font* font, int pixelHeight, std::uint32_t stamp);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  int PixelHeight() const { return pixelHeight; }
  std::uint32_t Stamp() const { return stamp; }
  SDL_Texture* Texture() const { return texture; }
  int TextureWidth() const { return width; }
  int TextureHeight() const { return height; }
  int LineHeight() const { return lineHeight; }
  std::size_t ImagesMade() const { return imagesMade; }
  std::size_t TexturesMade() const { return texturesMade; }

  bool HasIcon(std::string_view name) const;
  // Keeps a copy of `picture` (any format; freed here) as the icon `name`.
  void AddIcon(std::string_view name, SDL_Surface* picture);

  // Splits `text` at "<sprite=0>" into runs and icons side by side, as the whole-texture text
  // has always been made. False when nothing is drawn (empty, or the atlas cannot grow).
  bool LayOut(std::string_view text, const TextStyle& style, TextRun& run);

  void MarkUsed(std::uint64_t frame, std::uint64_t ms) {
    lastFrame = frame;
    lastMs = ms;
  }
  std::uint64_t LastFrame() const { return lastFrame; }
  std::uint64_t LastMs() const { return lastMs; }

 private:
  struct Image {
    int x = 0;  // in the atlas, with a clear pixel around it
    int y = 0;
    int w = 0;
    int h = 0;
    int dx = 0;  // offset of the image from its cell's (or icon's) top left
    int dy = 0;
    bool empty = true;
  };
  struct Metrics {
    int advance = 0;
    int minX = 0;  // ink from the pen, as SDL_ttf measures it
    int maxX = 0;
  };
  struct Part {
    bool icon = false;
    std::string_view text;
    const Image* image = nullptr;  // icons
    int w = 0;
    int h = 0;
    int xStart = 0;  // runs
  };
  struct RunBox {
    int width = 0;   // without the outline
    int xStart = 0;  // where the pen starts, for glyphs that reach left of it
  };

  const Metrics& MetricsOf(char32_t codepoint);
  int Kerning(char32_t left, char32_t right);
  const Image& GlyphImage(char32_t codepoint, int outlinePixels);
  // Calls `visit(codepoint, pen, metrics)` for each letter of `run`, the pen moved on by the
  // advances and pair kerning before it; returns where the pen ends.
  template <class Visit>
  int WalkPen(std::string_view run, Visit visit);
  RunBox MeasureRun(std::string_view run);
  void PlaceRun(std::string_view run, const RunBox& box, int outlinePixels, float x, float y, const Color& fill,
                const Color& edge, TextRun& out);
  Image Store(SDL_Surface* cell, bool trim, std::uint32_t clearPixel);
  bool Reserve(int w, int h, int& x, int& y);
  bool Grow(int oldWidth, int oldHeight);
  void CopyInto(SDL_Texture* target, int oldWidth, int oldHeight);
  void WarnMissing(char32_t codepoint);

  SDL_Renderer* renderer;
  _TTF_Font* font;
  int pixelHeight;
  std::uint32_t stamp;
  int lineHeight = 0;

  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  bool full = false;  // could not grow: new glyphs are left out
  int shelfX = 0;     // the packing: shelves filled left to right, top to bottom
  int shelfY = 0;
  int shelfHeight = 0;

  std::unordered_map<char32_t, Metrics> metrics;
  std::unordered_map<std::uint64_t, int> kerning;
  std::unordered_map<std::uint64_t, Image> glyphs;  // by codepoint and outline width
  std::map<std::string, Image, std::less<>> icons;
  std::size_t imagesMade = 0;
  std::size_t texturesMade = 0;
  std::uint64_t lastFrame = 0;
  std::uint64_t lastMs = 0;
};

}  // namespace updraft
