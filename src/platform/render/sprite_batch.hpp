#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <vector>

#include "platform/render/renderer.hpp"

namespace updraft {

// Quads that share one texture (or none), gathered in draw order and handed to SDL as one
// geometry call. Room for every vertex and index is made once, so a frame gathers and flushes
// without allocating; a batch that fills up is flushed and gathering goes on.
class SpriteBatch {
 public:
  // Maps a box of `boxW` x `boxH` units onto `dst`, mirrored in x first when `flipX`, then
  // turned about dst's centre by `degrees` clockwise on screen (as SDL_RenderCopyEx turns).
  class Frame {
   public:
    Frame(const PixelRect& dst, float boxW, float boxH, float degrees, bool flipX);
    SDL_FPoint At(float x, float y) const;

   private:
    float centreX;
    float centreY;
    float halfW;
    float halfH;
    float scaleX;
    float scaleY;
    float cosine;
    float sine;
    bool flip;
  };
  struct TexRect {  // texture coordinates, 0..1
    float u0;
    float v0;
    float u1;
    float v1;
  };

  explicit SpriteBatch(std::size_t quadCapacity);

  // True when what is gathered must be flushed before a quad of `texture` may join.
  bool NeedsFlushFor(SDL_Texture* texture) const { return count > 0 && (texture != current || count == capacity); }
  // The box part (x, y, w, h in box units) placed by `frame`, showing `tex` of the texture.
  // Call NeedsFlushFor first.
  void Add(SDL_Texture* texture, const Frame& frame, const PixelRect& box, const TexRect& tex, SDL_Color color);
  // A quad by its corners on screen (top left, top right, bottom right, bottom left of `tex`).
  void AddQuad(SDL_Texture* texture, const SDL_FPoint (&corners)[4], const TexRect& tex, SDL_Color color);

  bool Empty() const { return count == 0; }
  SDL_Texture* Texture() const { return current; }
  const SDL_Vertex* Vertices() const { return vertices.data(); }
  const int* Indices() const { return indices.data(); }
  int VertexCount() const { return static_cast<int>(count * 4); }
  int IndexCount() const { return static_cast<int>(count * 6); }
  void Clear() { count = 0; }

 private:
  std::size_t capacity;
  std::size_t count = 0;
  SDL_Texture* current = nullptr;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;  // two triangles a quad, made once
};

}  // namespace updraft
