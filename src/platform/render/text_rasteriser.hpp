#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

struct SDL_Surface;
struct _TTF_Font;

namespace updraft {

class PictureRasteriser;

// The one TrueType font, opened at each pixel height asked for, and labels drawn with it into
// surfaces: runs of text with inline icons (the icon tag) side by side, optionally outlined.
class TextRasteriser {
 public:
  explicit TextRasteriser(PictureRasteriser& pictures);
  TextRasteriser(const TextRasteriser&) = delete;
  TextRasteriser& operator=(const TextRasteriser&) = delete;

  // Reads the font file; a failure is warned about and text is then not drawn.
  void SetFont(const std::string& path);
  // The font opened so that its lines are `pixelHeight` high; null (warned once) without a font.
  _TTF_Font* FontForHeight(int pixelHeight);
  // Closes every opened size; SDL_ttf must still be running.
  void CloseFonts();
  // A new surface with the label, or null when there is nothing to draw or no font.
  SDL_Surface* Rasterise(std::string_view text, int pixelHeight, Color color, std::string_view iconName, Color outline,
                         int outlinePixels);

 private:
  SDL_Surface* RenderRun(_TTF_Font* font, std::string_view run, Color color, Color outline, int outlinePixels);

  PictureRasteriser& pictures;
  std::string fontPath;
  std::vector<char> fontBytes;
  bool fontFailed = false;
  std::map<int, _TTF_Font*> fonts;  // by wanted pixel height
  std::string scratch;              // NUL-terminated copies of text runs for SDL_ttf
};

}  // namespace updraft
