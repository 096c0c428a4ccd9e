#pragma once

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/math.hpp"

namespace updraft {

// Small pieces that the SDL renderer's parts share: colours as SDL wants them, blank and
// placeholder surfaces, and reading a whole file.

inline constexpr std::string_view kShapePrefix = "shape:";  // pictures drawn in code, not from SVG
inline constexpr std::string_view kIconTag = "<sprite=0>";  // where a label shows its icon
inline constexpr int kMinTextPixels = 12;
inline constexpr int kMaxTexturePixels = 4096;

// The height a label is drawn at: never too small to read, never past a texture's size.
inline int TextPixelHeight(int wanted) {
  return std::clamp(wanted, kMinTextPixels, kMaxTexturePixels / 4);
}

inline Uint8 ToByte(float channel) {
  return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

inline SDL_Color ToSdl(Color c) {
  return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

inline std::uint32_t Pack(Color c) {
  const SDL_Color s = ToSdl(c);
  return static_cast<std::uint32_t>(s.r) << 24 | static_cast<std::uint32_t>(s.g) << 16 |
         static_cast<std::uint32_t>(s.b) << 8 | s.a;
}

// A transparent ARGB surface, or null when SDL cannot make one.
SDL_Surface* NewSurface(int w, int h);
// What a picture that could not be loaded looks like: loud enough to be noticed.
SDL_Surface* MagentaBox(int w, int h);
// The whole file into `bytes`; false with `reason` when it is missing, unreadable or empty.
bool ReadFile(const std::string& path, std::string& bytes, std::string& reason);

}  // namespace updraft
