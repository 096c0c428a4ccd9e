/*
 * Packs pictures into one square texture that is made when the first picture arrives. Placing a
 * picture checks its size, takes the next free spot on the current shelf, then uploads a ringed
 * copy to that spot. The shelf position is the only record of what is taken, so resetting it frees
 * the whole texture at once, and coordinates handed out earlier must no longer be used after that.
 */
#include "platform/render/picture_atlas.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace updraft {

namespace {

constexpr int kRing = 1;  // edge pixels repeated around each picture

// `picture` as ARGB8888 with its edge pixels repeated `kRing` around it; null when SDL cannot
// make the surface.
SDL_Surface* Ringed(SDL_Surface* picture) {
  SDL_Surface* argb = picture->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? picture
                          : SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return nullptr;
  const int w = argb->w;
  const int h = argb->h;
  SDL_Surface* ringed = SDL_CreateRGBSurfaceWithFormat(0, w + 2 * kRing, h + 2 * kRing, 32, SDL_PIXELFORMAT_ARGB8888);
  if (ringed) {
    for (int y = 0; y < ringed->h; ++y) {
      // Rows outside the picture are clamped to its first or last one: with h = 3, target rows 0
      // to 4 read source rows 0, 0, 1, 2, 2. This needs h to be at least 1, which Fits has
      // ensured.
      const int fromY = std::clamp(y - kRing, 0, h - 1);
      // The pitch is in bytes and may exceed w * 4, so rows are stepped in bytes before the cast
      // to pixels.
      const auto* from = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                                fromY * argb->pitch);
      auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(ringed->pixels) + y * ringed->pitch);
      for (int x = 0; x < kRing; ++x) {
        to[x] = from[0];
        to[kRing + w + x] = from[w - 1];
      }
      std::memcpy(to + kRing, from, static_cast<std::size_t>(w) * sizeof(std::uint32_t));
    }
  }
  // Only a converted copy is freed here; the surface passed in still belongs to the caller.
  if (argb != picture) SDL_FreeSurface(argb);
  return ringed;
}

}  // namespace

PictureAtlas::PictureAtlas(SDL_Renderer* sdlRenderer, int textureSide) : renderer(sdlRenderer), side(textureSide) {}

PictureAtlas::~PictureAtlas() {
  Release();
}

void PictureAtlas::Release() {
  Clear();
  if (texture) SDL_DestroyTexture(texture);
  texture = nullptr;
}

void PictureAtlas::SetSide(int textureSide) {
  Release();
  side = textureSide;
  unusable = false;  // another size may be made
}

bool PictureAtlas::Place(SDL_Surface* picture, int& x, int& y) {
  if (!picture || !Fits(picture->w, picture->h)) return false;
  if (!texture) {
    if (unusable) return false;  // said once already
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side, side);
    if (!texture) {
      std::fprintf(stderr,
                   "updraft: warning: could not make a %dx%d picture atlas (%s); pictures keep textures of their own\n",
                   side, side, SDL_GetError());
      unusable = true;
      return false;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  }
  // The ring is part of the reserved space: a 30x20 picture takes 32x22.
  if (!Reserve(picture->w + 2 * kRing, picture->h + 2 * kRing, x, y)) return false;
  if (!Upload(picture, x, y)) return false;
  // The caller gets the corner of the picture itself, inside its ring: a spot reserved at (0, 0)
  // is returned as (1, 1).
  x += kRing;
  y += kRing;
  ++placed;
  return true;
}

void PictureAtlas::Clear() {
  shelfX = 0;
  shelfY = 0;
  shelfHeight = 0;
  placed = 0;
}

// The next place of w x h on the shelves, opening a new shelf when this one is full.
bool PictureAtlas::Reserve(int w, int h, int& x, int& y) {
  if (w > side || h > side) return false;
  // With a side of 1024, three pieces 322 wide fill a shelf to 966; a fourth would reach 1288, so
  // it starts a new shelf below the tallest piece of this one.
  if (shelfX + w > side) {
    shelfY += shelfHeight;
    shelfX = 0;
    shelfHeight = 0;
  }
  if (shelfY + h > side) return false;
  x = shelfX;
  y = shelfY;
  shelfX += w;
  shelfHeight = std::max(shelfHeight, h);
  return true;
}

bool PictureAtlas::Upload(SDL_Surface* picture, int x, int y) {
  SDL_Surface* ringed = Ringed(picture);
  if (!ringed) return false;
  const SDL_Rect where{x, y, ringed->w, ringed->h};
  const bool ok = SDL_UpdateTexture(texture, &where, ringed->pixels, ringed->pitch) == 0;
  SDL_FreeSurface(ringed);
  return ok;
}

}  // namespace updraft
