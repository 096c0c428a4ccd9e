/*
 * Makes surfaces cleared to zero, paints the placeholder on one, and reads files whole with a
 * reason on failure.
 */
#include "platform/render/sdl_pixels.hpp"

#include <fstream>
#include <iterator>

namespace updraft {

SDL_Surface* NewSurface(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (s) SDL_FillRect(s, nullptr, 0);
  return s;
}

SDL_Surface* MagentaBox(int w, int h) {
  SDL_Surface* box = NewSurface(w, h);
  if (!box) return nullptr;
  SDL_FillRect(box, nullptr, SDL_MapRGBA(box->format, 0x80, 0x00, 0x80, 0xff));
  // An eighth of the shorter side, at least one pixel: 64 x 32 gives 4, leaving 56 x 24 inside.
  const int border = std::max(1, std::min(w, h) / 8);
  const SDL_Rect inner{border, border, w - 2 * border, h - 2 * border};
  SDL_FillRect(box, &inner, SDL_MapRGBA(box->format, 0xff, 0x00, 0xff, 0xff));
  return box;
}

bool ReadFile(const std::string& path, std::string& bytes, std::string& reason) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    reason = "file not found or unreadable";
    return false;
  }
  // Replaces what the caller had; a failed open returns earlier and leaves it untouched.
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (bytes.empty()) {
    reason = "empty file";
    return false;
  }
  return true;
}

}  // namespace updraft
