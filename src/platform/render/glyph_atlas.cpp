#include "platform/render/glyph_atlas.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cassert>
#include <cstdio>

namespace updraft {

namespace {

constexpr std::string_view kIconTag = "<sprite=0>";
constexpr int kMaxParts = 16;  // as many runs and icons as a whole-texture label takes
constexpr int kMaxSide = 4096;
constexpr std::uint32_t kClearWhite = 0x00ffffffu;  // glyphs: filtering at their edges stays white
constexpr std::uint32_t kClearBlack = 0x00000000u;  // icons sat on clear black in a whole texture
constexpr char32_t kReplacement = 0xfffd;

// One codepoint from `text` at `at`, moving `at` past it; broken sequences read as U+FFFD.
char32_t NextCodepoint(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
  if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) {
    ++at;
    return kReplacement;
  }
  char32_t codepoint = length == 1 ? lead : lead & (0x7f >> length);
  for (int k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(k)]);
    if ((next & 0xc0) != 0x80) {
      ++at;
      return kReplacement;
    }
    codepoint = codepoint << 6 | (next & 0x3f);
  }
  at += static_cast<std::size_t>(length);
  return codepoint;
}

int EncodeUtf8(char32_t c, char* out) {
  if (c < 0x80) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<char>(0xc0 | (c >> 6));
    out[1] = static_cast<char>(0x80 | (c & 0x3f));
    return 2;
  }
  if (c < 0x10000) {
    out[0] = static_cast<char>(0xe0 | (c >> 12));
    out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    out[2] = static_cast<char>(0x80 | (c & 0x3f));
    return 3;
  }
  out[0] = static_cast<char>(0xf0 | (c >> 18));
  out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3f));
  out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3f));
  out[3] = static_cast<char>(0x80 | (c & 0x3f));
  return 4;
}

int NextPowerOfTwo(int v) {
  int p = 1;
  while (p < v) p *= 2;
  return p;
}

// The smallest rectangle holding every pixel with some alpha; false when there is none.
bool InkBounds(const SDL_Surface* s, SDL_Rect& ink) {
  int left = s->w;
  int top = s->h;
  int right = -1;
  int bottom = -1;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      if ((row[x] >> 24) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return false;
  ink = {left, top, right - left + 1, bottom - top + 1};
  return true;
}

}  // namespace

GlyphAtlas::GlyphAtlas(SDL_Renderer* sdlRenderer, TTF_Font* ttfFont, int height, std::uint32_t atlasStamp)
    : renderer(sdlRenderer), font(ttfFont), pixelHeight(height), stamp(atlasStamp) {
  assert(font && "a glyph atlas needs a font");
  lineHeight = TTF_FontHeight(font);
}

GlyphAtlas::~GlyphAtlas() {
  if (texture) SDL_DestroyTexture(texture);
}

// --- measuring ----------------------------------------------------------------------------------

const GlyphAtlas::Metrics& GlyphAtlas::MetricsOf(char32_t codepoint) {
  auto found = metrics.find(codepoint);
  if (found != metrics.end()) return found->second;
  Metrics m;
  int minY = 0;
  int maxY = 0;
  if (TTF_GlyphMetrics32(font, static_cast<Uint32>(codepoint), &m.minX, &m.maxX, &minY, &maxY, &m.advance) != 0)
    m = {};
  if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(codepoint))) WarnMissing(codepoint);
  return metrics.emplace(codepoint, m).first->second;
}

void GlyphAtlas::WarnMissing(char32_t codepoint) {
  std::fprintf(stderr, "updraft: warning: the font has no glyph for U+%04X; drawing the font's empty box\n",
               static_cast<unsigned>(codepoint));
}

// SDL_ttf kerns with the font's positioning table, which it does not expose: measure the pair
// once as a two-letter line and take the second pen position from its width.
int GlyphAtlas::Kerning(char32_t left, char32_t right) {
  const std::uint64_t key = static_cast<std::uint64_t>(left) << 32 | right;
  auto found = kerning.find(key);
  if (found != kerning.end()) return found->second;
  char pair[9] = {};
  const int leftLength = EncodeUtf8(left, pair);
  EncodeUtf8(right, pair + leftLength);
  int w = 0;
  int h = 0;
  int kern = 0;
  if (TTF_SizeUTF8(font, pair, &w, &h) == 0 && w > 0) {
    const Metrics& a = MetricsOf(left);
    const Metrics& b = MetricsOf(right);
    const int secondPen = w + std::min(0, a.minX) - std::max(b.advance, b.maxX);
    kern = std::clamp(secondPen - a.advance, -a.advance, lineHeight);
  }
  kerning.emplace(key, kern);
  return kern;
}

template <class Visit>
int GlyphAtlas::WalkPen(std::string_view run, Visit visit) {
  int pen = 0;
  char32_t previous = 0;
  for (std::size_t at = 0; at < run.size();) {
    const char32_t c = NextCodepoint(run, at);
    if (previous != 0) pen += Kerning(previous, c);
    const Metrics& m = MetricsOf(c);
    visit(c, pen, m);
    pen += m.advance;
    previous = c;
  }
  return pen;
}

GlyphAtlas::RunBox GlyphAtlas::MeasureRun(std::string_view run) {
  int minX = 0;
  int maxX = 0;
  const int end = WalkPen(run, [&](char32_t, int pen, const Metrics& m) {
    minX = std::min(minX, pen + m.minX);
    maxX = std::max(maxX, pen + m.maxX);
  });
  maxX = std::max(maxX, end);  // trailing spaces count, as in SDL_ttf
  return {maxX - minX, -minX};
}

// --- laying out ---------------------------------------------------------------------------------

bool GlyphAtlas::LayOut(std::string_view text, const TextStyle& style, TextRun& run) {
  run.quads.clear();
  run.width = 0;
  run.height = 0;
  if (text.empty()) return false;
  const int outlinePixels = style.outline.a > 0 ? std::max(0, style.outlinePixels) : 0;
  const std::string_view iconName = text.find(kIconTag) == std::string_view::npos ? std::string_view{} : style.iconName;
  const auto icon = iconName.empty() ? icons.end() : icons.find(iconName);

  Part parts[kMaxParts];
  int count = 0;
  std::string_view rest = text;
  while (!rest.empty() && count < kMaxParts) {
    const std::size_t tag = rest.find(kIconTag);
    const std::string_view piece = rest.substr(0, tag);
    if (!piece.empty()) {
      const RunBox box = MeasureRun(piece);
      if (box.width > 0)
        parts[count++] = {false, piece, nullptr, box.width + 2 * outlinePixels, lineHeight + 2 * outlinePixels,
                          box.xStart};
    }
    if (tag == std::string_view::npos) break;
    rest.remove_prefix(tag + kIconTag.size());
    if (count >= kMaxParts) break;
    if (icon == icons.end()) continue;
    parts[count++] = {true, {}, &icon->second, icon->second.w - 2, icon->second.h - 2, 0};
  }
  if (count == 0) return false;

  const int gap = std::max(1, lineHeight / 10);
  int width = 0;
  int height = 0;
  for (int i = 0; i < count; ++i) {
    width += parts[i].w + (i > 0 ? gap : 0);
    height = std::max(height, parts[i].h);
  }
  const Color fill = style.color.WithAlpha(1);
  const Color white{1, 1, 1, 1};
  int x = 0;
  for (int i = 0; i < count; ++i) {
    const Part& p = parts[i];
    const int y = (height - p.h) / 2;
    if (p.icon) {
      const Image& image = *p.image;
      run.quads.push_back({static_cast<float>(image.x), static_cast<float>(image.y), static_cast<float>(image.w),
                           static_cast<float>(image.h), static_cast<float>(x + image.dx),
                           static_cast<float>(y + image.dy), white});
    } else {
      PlaceRun(p.text, {p.w - 2 * outlinePixels, p.xStart}, outlinePixels, static_cast<float>(x), static_cast<float>(y),
               fill, style.outline, run);
    }
    x += p.w + gap;
  }
  run.width = width;
  run.height = height;
  return !run.quads.empty();
}

// All the outlines first, then the fills over them, as SDL_ttf's outlined line is under its
// filled one in a whole texture.
void GlyphAtlas::PlaceRun(std::string_view piece, const RunBox& box, int outlinePixels, float x, float y,
                          const Color& fill, const Color& edge, TextRun& out) {
  for (int pass = outlinePixels > 0 ? 0 : 1; pass < 2; ++pass) {
    const int outline = pass == 0 ? outlinePixels : 0;
    const float originX = x + static_cast<float>(pass == 0 ? 0 : outlinePixels);
    const float originY = y + static_cast<float>(pass == 0 ? 0 : outlinePixels);
    const Color& color = pass == 0 ? edge : fill;
    WalkPen(piece, [&](char32_t c, int pen, const Metrics& m) {
      const Image& image = GlyphImage(c, outline);
      if (image.empty) return;
      // Each glyph was rasterised alone as a one-letter line: put that line's box where the
      // letter's pen is in this one.
      const int cellX = box.xStart + pen - std::max(0, -m.minX);
      out.quads.push_back({static_cast<float>(image.x), static_cast<float>(image.y), static_cast<float>(image.w),
                           static_cast<float>(image.h), originX + static_cast<float>(cellX + image.dx),
                           originY + static_cast<float>(image.dy), color});
    });
  }
}

// --- rasterising --------------------------------------------------------------------------------

const GlyphAtlas::Image& GlyphAtlas::GlyphImage(char32_t codepoint, int outlinePixels) {
  const int outline = std::clamp(outlinePixels, 0, 255);
  const std::uint64_t key = static_cast<std::uint64_t>(codepoint) << 8 | static_cast<std::uint64_t>(outline);
  auto found = glyphs.find(key);
  if (found != glyphs.end()) return found->second;
  static const Image kNone;
  if (full) return kNone;  // no room: drawn without it, and nothing remembered
  if (outline > 0) TTF_SetFontOutline(font, outline);
  SDL_Surface* cell = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(codepoint), SDL_Color{255, 255, 255, 255});
  if (outline > 0) TTF_SetFontOutline(font, 0);
  const Image image = cell ? Store(cell, true, kClearWhite) : Image{};
  if (full) return kNone;
  return glyphs.emplace(key, image).first->second;
}

bool GlyphAtlas::HasIcon(std::string_view name) const { return icons.find(name) != icons.end(); }

void GlyphAtlas::AddIcon(std::string_view name, SDL_Surface* picture) {
  if (!picture) return;
  Image image = Store(picture, false, kClearBlack);
  if (image.empty) return;
  icons.emplace(std::string(name), image);
}

// Copies the surface (freed here) into the atlas with a clear pixel around it: trimmed to its
// ink for glyphs, whole for icons.
GlyphAtlas::Image GlyphAtlas::Store(SDL_Surface* source, bool trim, std::uint32_t clearPixel) {
  Image image;
  SDL_Surface* s = source;
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
    s = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(source);
    if (!s) return image;
  }
  SDL_Rect ink{0, 0, s->w, s->h};
  if (trim && !InkBounds(s, ink)) {
    SDL_FreeSurface(s);
    return image;
  }
  int x = 0;
  int y = 0;
  if (ink.w <= 0 || ink.h <= 0 || !Reserve(ink.w + 2, ink.h + 2, x, y)) {
    SDL_FreeSurface(s);
    return image;
  }
  // The image goes up with its clear border in one piece; the atlas keeps no copy of its own.
  const SDL_Rect padded{x, y, ink.w + 2, ink.h + 2};
  SDL_Surface* cell = SDL_CreateRGBSurfaceWithFormat(0, padded.w, padded.h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!cell) {
    SDL_FreeSurface(s);
    return image;
  }
  SDL_FillRect(cell, nullptr, clearPixel);
  SDL_Rect at{1, 1, ink.w, ink.h};
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
  SDL_BlitSurface(s, &ink, cell, &at);
  SDL_FreeSurface(s);
  SDL_UpdateTexture(texture, &padded, cell->pixels, cell->pitch);
  SDL_FreeSurface(cell);
  ++imagesMade;
  image = {x, y, padded.w, padded.h, ink.x - 1, ink.y - 1, false};
  return image;
}

bool GlyphAtlas::Reserve(int w, int h, int& x, int& y) {
  if (w > kMaxSide || h > kMaxSide) return false;
  if (!texture) {
    // Room for about ten letters (most labels show digits only); it doubles when more come.
    width = std::clamp(NextPowerOfTwo(lineHeight * 3), 64, 1024);
    height = width;
    if (!Grow(0, 0)) return false;
  }
  while (true) {
    if (shelfX + w > width) {
      shelfY += shelfHeight;
      shelfX = 0;
      shelfHeight = 0;
    }
    if (w <= width && shelfY + h <= height) break;
    if (width >= kMaxSide && height >= kMaxSide) {
      std::fprintf(stderr, "updraft: warning: the %d px glyph atlas is full at %dx%d; new letters are left out\n",
                   pixelHeight, width, height);
      full = true;
      return false;
    }
    const int oldWidth = width;
    const int oldHeight = height;
    if (w > width || width <= height) {
      width = std::min(kMaxSide, width * 2);
    } else {
      height = std::min(kMaxSide, height * 2);
    }
    if (!Grow(oldWidth, oldHeight)) return false;
  }
  x = shelfX;
  y = shelfY;
  shelfX += w;
  shelfHeight = std::max(shelfHeight, h);
  return true;
}

// Makes the texture `width` x `height`, keeping what the old one (`oldWidth` x `oldHeight`) held
// at the same places: it is copied texture to texture, so no copy of the pixels is kept in memory.
bool GlyphAtlas::Grow(int oldWidth, int oldHeight) {
  SDL_Texture* made = SDL_RenderTargetSupported(renderer)
                          ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height)
                          : nullptr;
  if (!made) {
    std::fprintf(stderr, "updraft: warning: could not make a %dx%d glyph atlas (%s); new letters are left out\n",
                 width, height, SDL_RenderTargetSupported(renderer) ? SDL_GetError() : "no render targets");
    width = oldWidth;
    height = oldHeight;
    full = true;
    return false;
  }
  CopyInto(made, oldWidth, oldHeight);
  if (texture) SDL_DestroyTexture(texture);
  texture = made;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  ++texturesMade;
  return true;
}

// Clears `target` to clear white and copies the old texture's pixels into its top left, leaving
// the renderer's target and drawing state as they were (this can happen in the middle of a frame).
void GlyphAtlas::CopyInto(SDL_Texture* target, int oldWidth, int oldHeight) {
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  SDL_GetRenderDrawBlendMode(renderer, &mode);
  SDL_SetRenderTarget(renderer, target);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 255, 255, 255, 0);
  SDL_RenderClear(renderer);
  if (texture && oldWidth > 0 && oldHeight > 0) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    // The last label drawn from it left its colour on the texture: copied with it, every letter
    // kept would take that colour for good.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const SDL_Rect kept{0, 0, oldWidth, oldHeight};
    SDL_RenderCopy(renderer, texture, &kept, &kept);
  }
  SDL_SetRenderTarget(renderer, previous);
  SDL_SetRenderDrawColor(renderer, r, g, b, a);
  SDL_SetRenderDrawBlendMode(renderer, mode);
}

}  // namespace updraft
