/*
 * Turns a line of text with inline icons into one SDL surface. Rasterise gets a font from
 * FontForHeight, cuts the text at each icon tag, draws the pieces through RenderRun or the picture
 * rasteriser, then copies them side by side and frees them. Opened fonts are cached by the height
 * asked for and read their data from fontBytes, so SetFont must come first and those bytes must
 * outlive the fonts.
 */
#include "platform/render/text_rasteriser.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/render/picture_rasteriser.hpp"
#include "platform/render/sdl_pixels.hpp"

namespace updraft {

TextRasteriser::TextRasteriser(PictureRasteriser& pictureSource) : pictures(pictureSource) {}

void TextRasteriser::SetFont(const std::string& path) {
  // Opened fonts still read from fontBytes, so they are closed before the buffer is emptied or
  // refilled.
  CloseFonts();
  fontPath = path;
  fontBytes.clear();
  fontFailed = false;
  std::string bytes;
  std::string reason;
  if (!ReadFile(path, bytes, reason)) {
    std::fprintf(stderr, "updraft: warning: font could not be loaded from %s (%s); text is not drawn\n", path.c_str(),
                 reason.c_str());
    fontFailed = true;
    return;
  }
  fontBytes.assign(bytes.begin(), bytes.end());
}

void TextRasteriser::CloseFonts() {
  for (auto& [height, font] : fonts) TTF_CloseFont(font);
  fonts.clear();
}

// A failure sets fontFailed, which stops further attempts and warnings at uncached heights until
// SetFont is called again.
TTF_Font* TextRasteriser::FontForHeight(int pixelHeight) {
  if (auto it = fonts.find(pixelHeight); it != fonts.end()) return it->second;
  if (fontFailed) return nullptr;
  if (fontBytes.empty()) {
    std::fprintf(stderr, "updraft: warning: no font set for the renderer; text is not drawn\n");
    fontFailed = true;
    return nullptr;
  }
  const auto open = [this](int points) {
    SDL_RWops* rw = SDL_RWFromConstMem(fontBytes.data(), static_cast<int>(fontBytes.size()));
    // The 1 makes SDL_ttf close the stream together with the font.
    return rw ? TTF_OpenFontRW(rw, 1, points) : nullptr;
  };
  // Point sizes are not pixel heights: measure once, then open at the size that fits.
  TTF_Font* font = open(pixelHeight);
  if (font) {
    const int measured = TTF_FontHeight(font);
    if (measured > 0 && measured != pixelHeight) {
      TTF_CloseFont(font);
      // Scales in proportion: asked for 40, a font measuring 50 is reopened at 40 * 40 / 50 = 32
      // points.
      font = open(std::max(1, static_cast<int>(std::lround(pixelHeight * static_cast<float>(pixelHeight) / measured))));
    }
  }
  if (!font) {
    std::fprintf(stderr, "updraft: warning: font could not be loaded from %s (%s); text is not drawn\n",
                 fontPath.c_str(), TTF_GetError());
    fontFailed = true;
    return nullptr;
  }
  // Keyed by the height asked for, not the point size, so the next lookup skips the measuring.
  fonts.emplace(pixelHeight, font);
  return font;
}

// The caller owns the returned surface. If the outline cannot be rendered, the plain fill is
// returned instead.
SDL_Surface* TextRasteriser::RenderRun(TTF_Font* font, std::string_view run, Color color, Color outline,
                                       int outlinePixels) {
  scratch.assign(run);
  SDL_Surface* fill = TTF_RenderUTF8_Blended(font, scratch.c_str(), ToSdl(color.WithAlpha(1)));
  if (!fill || outlinePixels <= 0) return fill;
  TTF_SetFontOutline(font, outlinePixels);
  SDL_Surface* edge = TTF_RenderUTF8_Blended(font, scratch.c_str(), ToSdl(outline));
  // The font is shared through the cache, so an outline left on would thicken the next fill drawn
  // with it.
  TTF_SetFontOutline(font, 0);
  if (!edge) return fill;
  // The outlined glyphs are larger by the outline on every side.
  SDL_Rect at{outlinePixels, outlinePixels, fill->w, fill->h};
  SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
  SDL_BlitSurface(fill, nullptr, edge, &at);
  SDL_FreeSurface(fill);
  return edge;
}

SDL_Surface* TextRasteriser::Rasterise(std::string_view text, int pixelHeight, Color color, std::string_view iconName,
                                       Color outline, int outlinePixels) {
  TTF_Font* font = FontForHeight(pixelHeight);
  if (!font) return nullptr;
  // Split into runs of text and inline icons, then lay them side by side in one surface.
  constexpr int kMaxParts = 16;
  SDL_Surface* parts[kMaxParts] = {};
  int count = 0;
  const int iconHeight = TTF_FontHeight(font);
  const int gap = std::max(1, iconHeight / 10);
  std::string_view rest = text;
  // Each pass takes the text before the next tag, then the icon for that tag; without a tag, the
  // run is all that remains.
  while (!rest.empty() && count < kMaxParts) {
    const std::size_t tag = rest.find(kIconTag);
    const std::string_view run = rest.substr(0, tag);
    if (!run.empty()) {
      if (SDL_Surface* s = RenderRun(font, run, color, outline, outlinePixels)) parts[count++] = s;
    }
    if (tag == std::string_view::npos) break;
    rest.remove_prefix(tag + kIconTag.size());
    // The run just added may have taken the last slot.
    if (count >= kMaxParts) break;
    // Without an icon name the tag is dropped and the text after it still drawn.
    if (iconName.empty()) continue;
    // Shapes fill the square; an SVG keeps its own aspect at text height.
    const int iconWidth = iconName.starts_with(kShapePrefix) ? iconHeight : iconHeight * 8;
    SDL_Surface* icon = pictures.Rasterise(iconName, iconWidth, iconHeight, 0.1f);
    if (!icon) icon = MagentaBox(iconHeight, iconHeight);
    if (icon) parts[count++] = icon;
  }
  int width = 0;
  int height = 0;
  for (int i = 0; i < count; ++i) {
    // Gaps go only between parts: widths 30 and 20 with a gap of 4 make 54.
    width += parts[i]->w + (i > 0 ? gap : 0);
    height = std::max(height, parts[i]->h);
  }
  SDL_Surface* out = count > 0 ? NewSurface(width, height) : nullptr;
  int x = 0;
  // Runs even when no surface could be made, since the parts must still be freed.
  for (int i = 0; i < count; ++i) {
    if (out) {
      // Parts do not overlap: copy them as they are, keeping their own alpha.
      SDL_SetSurfaceBlendMode(parts[i], SDL_BLENDMODE_NONE);
      // Centres each part vertically: a part 30 high in a surface of 40 starts at y = 5.
      SDL_Rect at{x, (height - parts[i]->h) / 2, parts[i]->w, parts[i]->h};
      SDL_BlitSurface(parts[i], nullptr, out, &at);
    }
    x += parts[i]->w + gap;
    SDL_FreeSurface(parts[i]);
  }
  return out;
}

}  // namespace updraft
