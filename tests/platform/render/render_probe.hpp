/*
 * Gives the render tests a small off-screen renderer and a way to look at what it drew. A test
 * writes sprites into a temporary folder, draws a frame, saves it as a PNG, loads that file back
 * and compares single pixels with a per-channel tolerance. The folder lasts from set-up to
 * tear-down of one test.
 */
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/math.hpp"
#include "platform/render/sdl_renderer.hpp"
#include "platform/render/sprite_folder.hpp"

namespace updraft {

struct Rgb {
  int r;
  int g;
  int b;
};

// A PNG read back from disk, for looking at single pixels.
class Png {
 public:
  explicit Png(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return;
    surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
  }
  ~Png() {
    if (surface) SDL_FreeSurface(surface);
  }
  Png(const Png&) = delete;
  Png& operator=(const Png&) = delete;

  // Check this before the size or a pixel is asked for: after a failed load the surface is null
  // and the other getters dereference it.
  bool Ok() const { return surface != nullptr; }
  int Width() const { return surface->w; }
  int Height() const { return surface->h; }
  Rgb At(int x, int y) const {
    // Rows are stepped by pitch, in bytes, since a row may be padded beyond four bytes a pixel.
    // The coordinates are not range-checked.
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    const Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
    return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff), static_cast<int>(p & 0xff)};
  }

 private:
  SDL_Surface* surface = nullptr;
};

inline ::testing::AssertionResult Near(Rgb got, Rgb want, int tolerance = 8) {
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b << ") want (" << want.r
                                       << "," << want.g << "," << want.b << ")";
}

inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kGreen{0, 255, 0};
inline constexpr Rgb kMagenta{255, 0, 255};
// The same colours as above on the 0 to 1 scale that drawing takes; the Rgb ones are for read-back
// pixels.
inline const Color kBlueColor{0, 0, 1, 1};
inline const Color kRedColor{1, 0, 0, 1};
inline const Color kGreenColor{0, 1, 0, 1};

// An off-screen renderer of 120 x 80 with the game's font and a fresh sprite folder.
class OffscreenRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = FreshSpriteFolder("updraft_render_");
    std::string message;
    renderer = SdlRenderer::CreateOffscreen(120, 80, message);
    ASSERT_TRUE(renderer) << message;
    renderer->SetAssetDirectory(dir.string());
    renderer->SetFont(std::string(UPDRAFT_ASSET_DIR) + "/fonts/Comfortaa-Bold.ttf");
  }
  void TearDown() override {
    renderer.reset();
    std::filesystem::remove_all(dir);
  }

  void WriteSprite(const std::string& name, const std::string& content) {
    // The temporary stream closes at the end of this statement, so the sprite is fully on disk
    // before a test asks for it.
    std::ofstream(dir / "sprites" / (name + ".svg")) << content;
  }

  std::string Save() {
    const std::string path = (dir / "frame.png").string();
    std::string message;
    EXPECT_TRUE(renderer->SavePng(path, message)) << message;
    return path;
  }

  std::filesystem::path dir;
  std::unique_ptr<SdlRenderer> renderer;
};

}  // namespace updraft
