#pragma once

#include <cstddef>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace updraft {

// Small pictures packed side by side on shelves of one texture, so that sprites drawn one after
// another from it go to the GPU in one call. Each picture is ringed by a copy of its own edge
// pixels, so filtering at its border reads what a texture of its own would (clamped to its edge)
// and never a neighbour. Places are not reused one by one: when the texture is full the owner
// either lets everything go (Clear) or gives the picture a texture of its own.
class PictureAtlas {
 public:
  PictureAtlas(SDL_Renderer* renderer, int side);
  ~PictureAtlas();
  PictureAtlas(const PictureAtlas&) = delete;
  PictureAtlas& operator=(const PictureAtlas&) = delete;

  // Pictures larger than this on either side keep their own texture: a few big ones would crowd
  // out the many small ones that gain from sharing.
  int MaxPicture() const { return side * 5 / 16; }
  bool Fits(int w, int h) const { return w > 0 && h > 0 && w <= MaxPicture() && h <= MaxPicture(); }
  // Copies `picture` in; false when there is no room left (or the texture cannot be made).
  // The surface stays the caller's.
  bool Place(SDL_Surface* picture, int& x, int& y);
  // Forgets every place; the texture is kept for what is placed next.
  void Clear();
  // Forgets every place and lets the texture go (before its renderer goes).
  void Release();
  // Releases, and makes the next texture `side` pixels square.
  void SetSide(int textureSide);

  SDL_Texture* Texture() const { return texture; }
  int Side() const { return side; }
  std::size_t Placed() const { return placed; }

 private:
  bool Reserve(int w, int h, int& x, int& y);
  bool Upload(SDL_Surface* picture, int x, int y);

  SDL_Renderer* renderer;
  SDL_Texture* texture = nullptr;  // made with the first picture
  int side;
  int shelfX = 0;
  int shelfY = 0;
  int shelfHeight = 0;
  std::size_t placed = 0;
  bool unusable = false;  // its texture could not be made
};

}  // namespace updraft
