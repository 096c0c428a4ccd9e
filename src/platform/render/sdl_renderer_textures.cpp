#include <SDL2/SDL.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/render/sdl_pixels.hpp"
#include "platform/render/sdl_renderer.hpp"

// The texture cache of SdlRenderer: slots with generation-checked handles, pictures and texts
// by what they were made from, and letting go of what has not been drawn for a while.

namespace updraft {

namespace {

constexpr std::string_view kSolidRect = "shape:rect";
constexpr int kSolidRectTexels = 8;
constexpr int kLeftSizeDropPixels = 256 * 256;  // a quarter of a megabyte of texels
constexpr int kMovingLeftDropPixels = 96 * 96;   // 36 KiB
constexpr int kSharedSizes = 2;                  // sizes of one picture that may share the atlas
constexpr int kMovingTexels = 512;
constexpr int kSwellingTexels = 256;
constexpr std::uint64_t kSettleFrames = 30;  // frames a size must hold before it counts as still
constexpr std::uint64_t kSwellingSettleFrames = 2;
[[maybe_unused]] constexpr int kMaxSlots = 0xffff;  // read by an assert alone

// FNV-1a over the key's parts: cheap, and a collision only costs a re-made texture.
struct KeyHash {
  std::uint64_t value = 1469598103934665603ull;
  KeyHash& Add(std::string_view bytes) {
    for (unsigned char ch : bytes) value = (value ^ ch) * 1099511628211ull;
    return Add(bytes.size());
  }
  KeyHash& Add(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) value = (value ^ ((v >> (8 * i)) & 0xff)) * 1099511628211ull;
    return *this;
  }
};

}  // namespace

TextureHandle SdlRenderer::HandleOf(int slot) const {
  if (slot < 0) return -1;
  return static_cast<TextureHandle>((slots[static_cast<std::size_t>(slot)].generation & 0x7fff) << 16 | slot);
}

int SdlRenderer::SlotOf(TextureHandle texture) const {
  if (texture < 0) return -1;
  const int slot = texture & 0xffff;
  if (slot >= static_cast<int>(slots.size())) return -1;
  const Slot& s = slots[static_cast<std::size_t>(slot)];
  if (!s.texture || (s.generation & 0x7fff) != (texture >> 16)) return -1;
  return slot;
}

int SdlRenderer::AddSlot(SDL_Surface* surface, bool mayShare) {
  if (mayShare && batchPictures && pictureAtlas.Fits(surface->w, surface->h)) {
    const int shared = SharedSlot(surface);
    if (shared >= 0) {
      SDL_FreeSurface(surface);
      return shared;
    }
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  const int w = surface->w;
  const int h = surface->h;
  SDL_FreeSurface(surface);
  if (!texture) {
    std::fprintf(stderr, "updraft: warning: could not make a %dx%d texture (%s); drawing a magenta box instead\n", w, h,
                 SDL_GetError());
    return PlaceholderSlot();
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  ++texturesMade;
  const int slot = TakeSlot();
  Slot& s = slots[static_cast<std::size_t>(slot)];
  s.texture = texture;
  s.w = w;
  s.h = h;
  s.tex = {0, 0, 1, 1};
  s.source = {};
  s.shared = false;
  return slot;
}

// The picture's place in the atlas, which is emptied first when it is full and what is still
// drawn from it fills less than half of it; -1 when it has no room even so.
int SdlRenderer::SharedSlot(SDL_Surface* surface) {
  int x = 0;
  int y = 0;
  if (!pictureAtlas.Place(surface, x, y)) {
    std::size_t live = 0;
    for (const Slot& s : slots)
      if (s.texture && s.shared) live += static_cast<std::size_t>(s.source.w + 2) * (s.source.h + 2);
    const auto side = static_cast<std::size_t>(pictureAtlas.Side());
    if (live * 2 >= side * side) return -1;
    ClearPictureAtlas();
    if (!pictureAtlas.Place(surface, x, y)) return -1;
  }
  ++texturesMade;  // what the atlas's handles show has changed
  const int slot = TakeSlot();
  Slot& s = slots[static_cast<std::size_t>(slot)];
  const float side = static_cast<float>(pictureAtlas.Side());
  s.texture = pictureAtlas.Texture();
  s.w = surface->w;
  s.h = surface->h;
  s.source = {x, y, surface->w, surface->h};
  s.tex = {x / side, y / side, (x + surface->w) / side, (y + surface->h) / side};
  s.shared = true;
  return slot;
}

// Every picture in the atlas goes, handles and cache entries with it; they are placed again as
// they are drawn.
void SdlRenderer::ClearPictureAtlas() {
  FlushBatch();
  for (auto it = cache.begin(); it != cache.end();) {
    const int slot = it->second.slot;
    if (slot < 0 || !slots[static_cast<std::size_t>(slot)].shared) {
      ++it;
      continue;
    }
    FreeSlot(slot);
    it = cache.erase(it);
  }
  pictureAtlas.Clear();
}

int SdlRenderer::TakeSlot() {
  int slot = -1;
  if (!freeSlots.empty()) {
    slot = freeSlots.back();
    freeSlots.pop_back();
  } else {
    slot = NewSlot();
  }
  Slot& s = slots[static_cast<std::size_t>(slot)];
  s.pinned = false;
  MarkUsed(slot);
  return slot;
}

int SdlRenderer::NewSlot() {
  assert(slots.size() < kMaxSlots && "too many live textures for a handle");
  slots.emplace_back();
  // Each renderer starts its generations elsewhere, so a handle kept from another renderer
  // that lived at the same address reads as stale here.
  slots.back().generation = generationSeed;
  return static_cast<int>(slots.size() - 1);
}

void SdlRenderer::FreeSlot(int slot) {
  Slot& s = slots[static_cast<std::size_t>(slot)];
  if (batch.Texture() == s.texture) FlushBatch();  // its quads go before the texture does
  if (!s.shared) SDL_DestroyTexture(s.texture);
  s.texture = nullptr;
  s.shared = false;
  ++texturesFreed;
  ++s.generation;  // handles still held elsewhere now read as stale
  freeSlots.push_back(slot);
}

void SdlRenderer::MarkUsed(int slot) {
  Slot& s = slots[static_cast<std::size_t>(slot)];
  s.lastFrame = frame;
  s.lastMs = frameMs;
}

int SdlRenderer::PlaceholderSlot() {
  if (placeholder >= 0) return placeholder;
  SDL_Surface* box = MagentaBox(16, 16);
  if (!box) return -1;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, box);
  SDL_FreeSurface(box);
  if (!texture) return -1;
  placeholder = NewSlot();
  Slot& s = slots[static_cast<std::size_t>(placeholder)];
  s.texture = texture;
  s.w = 16;
  s.h = 16;
  s.pinned = true;
  return placeholder;
}

bool SdlRenderer::Touch(TextureHandle texture) {
  const int slot = SlotOf(texture);
  if (slot < 0) return false;
  MarkUsed(slot);
  return true;
}

std::size_t SdlRenderer::TexelsHeld() const {
  std::size_t texels = 0;
  for (const Slot& s : slots) {
    int w = 0;
    int h = 0;
    if (s.texture && !s.shared && SDL_QueryTexture(s.texture, nullptr, nullptr, &w, &h) == 0)
      texels += static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  }
  const auto side = static_cast<std::size_t>(pictureAtlas.Side());
  return texels + (pictureAtlas.Texture() ? side * side : 0);
}

void SdlRenderer::TextureSize(TextureHandle texture, int& w, int& h) const {
  const int slot = SlotOf(texture);
  w = slot < 0 ? 0 : slots[static_cast<std::size_t>(slot)].w;
  h = slot < 0 ? 0 : slots[static_cast<std::size_t>(slot)].h;
}

TextureHandle SdlRenderer::Remember(std::uint64_t key, CacheEntry entry) {
  auto found = cache.find(key);
  if (found != cache.end()) {
    // A different key with the same hash: the newer one wins.
    const int old = found->second.slot;
    if (old >= 0 && !slots[static_cast<std::size_t>(old)].pinned) FreeSlot(old);
    found->second = std::move(entry);
    return HandleOf(found->second.slot);
  }
  const int slot = entry.slot;
  cache.emplace(key, std::move(entry));
  return HandleOf(slot);
}

void SdlRenderer::Evict() {
  for (auto it = cache.begin(); it != cache.end();) {
    const int slot = it->second.slot;
    if (slot < 0 || slots[static_cast<std::size_t>(slot)].pinned) {
      ++it;
      continue;
    }
    const Slot& s = slots[static_cast<std::size_t>(slot)];
    // Both a number of frames and a time, so neither a fast headless run nor a slow frame
    // rate throws away textures that are still being drawn now and then.
    const bool stale = frame - s.lastFrame > unusedFrames && frameMs - s.lastMs >= unusedMs;
    if (!stale) {
      ++it;
      continue;
    }
    FreeSlot(slot);
    it = cache.erase(it);
  }
}

// --- pictures -----------------------------------------------------------------------------------

namespace {

// A picture wanted at more than a couple of sizes lately is growing or shrinking.
bool IsMoving(const SdlRenderer::Motion& motion) { return motion.otherSizes >= kSharedSizes; }

// The raster behind a picture drawn w x h. A solid rectangle is a few white texels stretched: it
// looks the same at any size, and a full-screen one would otherwise hold megabytes of identical
// pixels. A big picture on the move (a ring swelling past the screen) comes from at most
// kMovingTexels a side, and one swelling or shrinking to a new size every frame from at most
// kSwellingTexels: its edge is a little softer while it moves, which nobody sees, and the dozens
// of sizes it passes through share one raster instead of each rasterising megabytes. Returns the
// frames it must hold a size to be made again at full size (0 when it is not stretched).
std::uint64_t TexelSize(bool solid, const SdlRenderer::Motion& motion, int& w, int& h) {
  if (solid) {
    w = std::min(w, kSolidRectTexels);
    h = std::min(h, kSolidRectTexels);
    return 0;
  }
  const int longer = std::max(w, h);
  const bool moving = IsMoving(motion);
  int texels = 0;
  std::uint64_t settle = 0;
  if (moving && longer > kMovingTexels) {
    texels = kMovingTexels;
    settle = kSettleFrames;
  } else if (moving && motion.newEveryFrame && longer > kSwellingTexels) {
    texels = kSwellingTexels;
    settle = kSwellingSettleFrames;
  } else {
    return 0;
  }
  w = std::max(1, w * texels / longer);
  h = std::max(1, h * texels / longer);
  return settle;
}

}  // namespace

TextureHandle SdlRenderer::Picture(std::string_view name, int pixelWidth, int pixelHeight, float corner) {
  if (name.empty()) return -1;
  const int w = std::clamp(pixelWidth, 1, kMaxTexturePixels);
  const int h = std::clamp(pixelHeight, 1, kMaxTexturePixels);
  const bool shape = name.starts_with(kShapePrefix);
  const int cornerKey = shape ? static_cast<int>(std::lround(std::clamp(corner, 0.0f, 1.0f) * 1024)) : 0;
  const std::uint64_t key = KeyHash{}.Add(0).Add(name).Add(w).Add(h).Add(cornerKey).value;
  auto found = cache.find(key);
  if (found != cache.end()) {
    const CacheEntry& e = found->second;
    const bool same = !e.isText && e.name == name && e.a == w && e.b == h && e.c == cornerKey;
    // A stretched raster of a picture that has held this size a while is made again: at full
    // size, once the picture has stopped moving.
    const bool settled = same && e.stretched && frame - e.made >= e.settleFrames;
    if (same && !settled) {
      if (e.slot >= 0) MarkUsed(e.slot);
      return HandleOf(e.slot);
    }
    if (settled) {
      if (e.slot >= 0 && !slots[static_cast<std::size_t>(e.slot)].pinned) FreeSlot(e.slot);
      cache.erase(found);
    }
  }
  CacheEntry entry;
  entry.name.assign(name);
  entry.a = w;
  entry.b = h;
  entry.c = cornerKey;
  const bool solid = name == kSolidRect;
  // Before rasterising, so the new picture's pixels can take the place of the old ones.
  const Motion motion = solid ? Motion{} : DropLeftSizes(name, key);
  const bool moving = IsMoving(motion);
  int texelsW = w;
  int texelsH = h;
  entry.settleFrames = TexelSize(solid, motion, texelsW, texelsH);
  entry.stretched = !solid && (texelsW != w || texelsH != h);
  entry.texelsW = entry.stretched ? texelsW : 0;
  entry.texelsH = entry.stretched ? texelsH : 0;
  entry.made = frame;
  entry.slot = entry.stretched ? TakeStretchedRaster(entry) : -1;
  if (entry.slot < 0) {
    SDL_Surface* surface = pictures.Rasterise(name, texelsW, texelsH, corner);
    // A moving picture's sizes would fill the atlas with places soon left: it keeps its own.
    entry.slot = surface ? AddSlot(surface, !moving) : PlaceholderSlot();
    if (!surface || entry.slot == placeholder) return Remember(key, std::move(entry));
  }
  slots[static_cast<std::size_t>(entry.slot)].w = w;  // a stretched raster answers the size asked for
  slots[static_cast<std::size_t>(entry.slot)].h = h;
  return Remember(key, std::move(entry));
}

// A big picture wanted at a size it has not had is growing or shrinking (a ring swelling over
// the whole screen passes through a dozen sizes, megabytes each), and the sizes it has left will
// not be drawn again soon: they go now rather than after the cache lifetime. So do the middling
// sizes of a picture seen at several sizes lately, which the same ring leaves behind in a few
// frames. A size drawn this frame or the one before stays, since another sprite may be showing
// it. Small pictures stay cached: they cost little, and a pulsing, spinning or puffing one comes
// back to the same few sizes over and over.
SdlRenderer::Motion SdlRenderer::DropLeftSizes(std::string_view name, std::uint64_t keep) {
  const auto isSibling = [&](std::uint64_t key, const CacheEntry& e) {
    return key != keep && !e.isText && e.slot >= 0 && e.name == name;
  };
  Motion motion;
  for (const auto& [key, e] : cache) {
    if (!isSibling(key, e)) continue;
    const std::uint64_t lastDrawn = slots[static_cast<std::size_t>(e.slot)].lastFrame;
    // A stretched raster drawn lately says by itself that the picture is on the move: the sizes
    // it was passed on from are gone from the cache.
    if (lastDrawn + kSettleFrames >= frame) motion.otherSizes += e.stretched ? kSharedSizes : 1;
    if (lastDrawn + 1 >= frame && e.made + 1 >= frame) motion.newEveryFrame = true;
  }
  const int dropFrom = IsMoving(motion) ? kMovingLeftDropPixels : kLeftSizeDropPixels;
  for (auto it = cache.begin(); it != cache.end();) {
    const CacheEntry& e = it->second;
    if (!isSibling(it->first, e)) {
      ++it;
      continue;
    }
    const Slot& s = slots[static_cast<std::size_t>(e.slot)];
    // A stretched raster stays for the sizes still to come (TakeStretchedRaster passes it on); an
    // atlas place is not given back on its own.
    const bool stays = s.pinned || e.stretched || s.shared || s.lastFrame + 1 >= frame || s.w * s.h < dropFrom;
    if (stays) {
      ++it;
      continue;
    }
    FreeSlot(e.slot);
    it = cache.erase(it);
  }
  return motion;
}

// The raster that another size of the same picture was stretched from, passed on to the size now
// wanted when it has the same shape (its old size, if drawn again, is made anew; handles to it
// stay good, showing the same picture). One of another shape is let go, so a picture holds at
// most one stretched raster of each of the two sizes.
int SdlRenderer::TakeStretchedRaster(const CacheEntry& wanted) {
  const int side = std::max(wanted.texelsW, wanted.texelsH);
  const int slack = side / 64;
  for (auto it = cache.begin(); it != cache.end(); ++it) {
    const CacheEntry& e = it->second;
    const bool sibling = !e.isText && e.stretched && e.slot >= 0 && e.name == wanted.name && e.c == wanted.c &&
                         std::max(e.texelsW, e.texelsH) == side;
    if (!sibling) continue;
    const int slot = e.slot;
    const bool sameShape =
        std::abs(e.texelsW - wanted.texelsW) <= slack && std::abs(e.texelsH - wanted.texelsH) <= slack;
    cache.erase(it);
    if (!sameShape) {
      if (!slots[static_cast<std::size_t>(slot)].pinned) FreeSlot(slot);
      return -1;
    }
    MarkUsed(slot);
    return slot;
  }
  return -1;
}

// --- text ---------------------------------------------------------------------------------------

TextureHandle SdlRenderer::Text(std::string_view text, int pixelHeight, Color color, std::string_view iconName,
                                Color outline, int outlinePixels) {
  if (text.empty()) return -1;
  const int height = TextPixelHeight(pixelHeight);
  // Normalise what does not change the picture, so equal-looking requests share a texture.
  const std::string_view icon = text.find(kIconTag) == std::string_view::npos ? std::string_view{} : iconName;
  const int outlineWidth = outline.a > 0 ? std::max(0, outlinePixels) : 0;
  const std::uint32_t fill = Pack(color.WithAlpha(1));  // fades are the draw's tint
  const std::uint32_t edge = outlineWidth > 0 ? Pack(outline) : 0;
  const std::uint64_t key =
      KeyHash{}.Add(1).Add(text).Add(icon).Add(height).Add(outlineWidth).Add(fill).Add(edge).value;
  auto found = cache.find(key);
  if (found != cache.end()) {
    const CacheEntry& e = found->second;
    if (e.isText && e.a == height && e.b == outlineWidth && e.color == fill && e.outline == edge && e.name == text &&
        e.icon == icon) {
      if (e.slot >= 0) MarkUsed(e.slot);
      return HandleOf(e.slot);
    }
  }
  CacheEntry entry;
  entry.isText = true;
  entry.name.assign(text);
  entry.icon.assign(icon);
  entry.a = height;
  entry.b = outlineWidth;
  entry.color = fill;
  entry.outline = edge;
  SDL_Surface* surface = fonts.Rasterise(text, height, color, icon, outline, outlineWidth);
  entry.slot = surface ? AddSlot(surface) : -1;
  return Remember(key, std::move(entry));
}

}  // namespace updraft
