#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace updraft {

// One frame's SDL calls as plain data: what SdlRenderer handed to SDL, in order, with nothing of
// the scene left in it. Lets a benchmark replay the same frame through bare SDL and see what our
// own walk costs on top. Reserve once; recording a frame then allocates nothing.
class DrawRecording {
 public:
  enum class Kind : std::uint8_t { Copy, Geometry, Fill };
  struct Command {
    Kind kind = Kind::Copy;
    SDL_Texture* texture = nullptr;  // Copy, and Geometry when textured
    SDL_Rect source{};               // Copy: the part of the texture; empty = all of it
    SDL_FRect dst{};                 // Copy, Fill
    double angle = 0;                // Copy
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color color{255, 255, 255, 255};  // Copy: colour and alpha mod; Fill: draw colour
    bool clipped = false;                 // Copy
    SDL_Rect clip{};
    int firstVertex = 0;  // Geometry
    int vertexCount = 0;
    int firstIndex = 0;
    int indexCount = 0;
  };

  void Reserve(std::size_t commandCount, std::size_t vertexCount);
  void Clear();

  std::vector<Command> commands;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;  // into the command's own vertices
  SDL_Rect area{};           // the game area's viewport
  SDL_Color clear{0, 0, 0, 255};
};

}  // namespace updraft
