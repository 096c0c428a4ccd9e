#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/render/sdl_renderer.hpp"
#include "platform/render/sprite_folder.hpp"

namespace updraft {
namespace {

namespace fs = std::filesystem;

// Pictures that cost the renderer less memory must still look exactly as they did.
class PictureMemoryTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 120;

  void SetUp() override {
    dir = FreshSpriteFolder("updraft_picture_memory_");
    std::string message;
    renderer = SdlRenderer::CreateOffscreen(kWidth, kHeight, message);
    ASSERT_TRUE(renderer) << message;
    renderer->SetAssetDirectory(dir.string());
  }
  void TearDown() override {
    renderer.reset();
    fs::remove_all(dir);
  }

  void WriteSprite(const std::string& name, const std::string& content) {
    std::ofstream(dir / "sprites" / (name + ".svg")) << content;
  }

  // One frame with just this picture drawn, read back as ARGB pixels.
  SDL_Surface* DrawAlone(TextureHandle picture, const PixelRect& dst, float degrees, Color tint) {
    renderer->BeginFrame(Color{0, 0, 1, 1});
    renderer->DrawTexture(picture, dst, degrees, tint, false, nullptr);
    renderer->EndFrame();
    const std::string path = (dir / "frame.png").string();
    std::string message;
    EXPECT_TRUE(renderer->SavePng(path, message)) << message;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return pixels;
  }

  // Frames with nothing drawn: time passing for the cache.
  void IdleFrames(int count) {
    for (int i = 0; i < count; ++i) {
      renderer->BeginFrame(Color{0, 0, 0, 1});
      renderer->EndFrame();
    }
  }

  bool IsLive(TextureHandle texture) const {
    int w = 0;
    int h = 0;
    renderer->TextureSize(texture, w, h);
    return w > 0;
  }

  fs::path dir;
  std::unique_ptr<SdlRenderer> renderer;
};

int DifferingPixels(SDL_Surface* a, SDL_Surface* b) {
  int differing = 0;
  for (int y = 0; y < a->h; ++y) {
    const auto* rowA = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
    const auto* rowB = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
    for (int x = 0; x < a->w; ++x) differing += rowA[x] != rowB[x];
  }
  return differing;
}

TEST_F(PictureMemoryTest, SolidRectanglesLookAsIfRasterisedAtTheirFullSize) {
  struct Case {
    int w;
    int h;
    PixelRect dst;
    float degrees;
    Color tint;
  };
  const Case cases[] = {
      {100, 60, {10.5f, 20.25f, 100, 60}, 0, Color{1, 0, 0, 1}},
      {100, 60, {30, 30, 90, 40}, 30, Color{1, 0.5f, 0, 0.7f}},
      {12, 140, {70, -10, 12, 140}, 75, Color{1, 1, 1, 1}},
      {3, 3, {5, 5, 3, 3}, 0, Color{0, 1, 0, 0.5f}},
      {616, 1128, {-20, -30, 200, 180}, 5, Color{1, 1, 1, 0.85f}},
  };
  for (const Case& c : cases) {
    const std::string size = std::to_string(c.w) + "x" + std::to_string(c.h);
    // The same white rectangle rasterised at every pixel of its size, as solid ones used to be.
    WriteSprite("white" + size, "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(c.w) +
                                    "' height='" + std::to_string(c.h) + "'><rect width='" + std::to_string(c.w) +
                                    "' height='" + std::to_string(c.h) + "' fill='#ffffff'/></svg>");
    const TextureHandle full = renderer->Picture("white" + size, c.w, c.h, 0);
    const TextureHandle solid = renderer->Picture("shape:rect", c.w, c.h, 0);
    int w = 0;
    int h = 0;
    renderer->TextureSize(solid, w, h);
    EXPECT_EQ(w, c.w) << size;
    EXPECT_EQ(h, c.h) << size;

    SDL_Surface* want = DrawAlone(full, c.dst, c.degrees, c.tint);
    SDL_Surface* got = DrawAlone(solid, c.dst, c.degrees, c.tint);
    ASSERT_TRUE(want && got);
    EXPECT_EQ(DifferingPixels(want, got), 0) << size << " at " << c.degrees << " degrees";
    SDL_FreeSurface(want);
    SDL_FreeSurface(got);
  }
}

TEST_F(PictureMemoryTest, ABigPictureAtANewSizeLetsGoOfSizesNoLongerDrawn) {
  struct Case {
    const char* what;
    int side;          // of the first size
    int framesUnseen;  // frames between its last draw and the new size's first
    bool drawnThisFrame;
    bool kept;
  };
  const Case cases[] = {
      {"big, unseen for a frame", 300, 1, false, false},
      {"big, unseen for many frames", 300, 30, false, false},
      {"big, drawn the frame before", 300, 0, false, true},
      {"big, drawn this frame too", 300, 5, true, true},
      {"small: a pulse comes back to it", 100, 30, false, true},
  };
  for (const Case& c : cases) {
    // A picture of its own each time, so no case finds another's sizes in the cache.
    const std::string ring = std::string("ring ") + c.what;
    WriteSprite(ring, "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10' viewBox='0 0 10 10'>"
                      "<circle cx='5' cy='5' r='4' fill='none' stroke='#ffffff'/></svg>");
    const TextureHandle first = renderer->Picture(ring, c.side, c.side, 0);
    renderer->BeginFrame(Color{0, 0, 0, 1});
    renderer->DrawTexture(first, {0, 0, 50, 50}, 0, Color{}, false, nullptr);
    renderer->EndFrame();
    IdleFrames(c.framesUnseen);
    renderer->BeginFrame(Color{0, 0, 0, 1});
    if (c.drawnThisFrame) renderer->DrawTexture(first, {0, 0, 50, 50}, 0, Color{}, false, nullptr);
    const TextureHandle next = renderer->Picture(ring, c.side + 40, c.side + 40, 0);
    renderer->EndFrame();

    EXPECT_TRUE(IsLive(next)) << c.what;
    EXPECT_EQ(IsLive(first), c.kept) << c.what;
    // Asked for again, a dropped size is simply made anew.
    EXPECT_TRUE(IsLive(renderer->Picture(ring, c.side, c.side, 0))) << c.what;
  }
}

TEST_F(PictureMemoryTest, OtherPicturesAndTextKeepTheirTexturesWhenOneChangesSize) {
  WriteSprite("ring", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><circle cx='5' cy='5' r='4' "
                      "fill='#ffffff'/></svg>");
  WriteSprite("panel", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect width='10' height='10' "
                       "fill='#ffffff'/></svg>");
  const TextureHandle panel = renderer->Picture("panel", 300, 300, 0);
  const TextureHandle ring = renderer->Picture("ring", 300, 300, 0);
  IdleFrames(10);
  renderer->Picture("ring", 340, 340, 0);
  EXPECT_TRUE(IsLive(panel));
  EXPECT_FALSE(IsLive(ring));
}

class GrowingPictureTest : public PictureMemoryTest {
 protected:
  void SetUp() override {
    PictureMemoryTest::SetUp();
    WriteSprite("disc", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                        "<circle cx='5' cy='5' r='5' fill='#ff0000'/></svg>");
  }
  void DrawAt(int w, int h) {
    renderer->BeginFrame(Color{0, 0, 1, 1});
    const TextureHandle disc = renderer->Picture("disc", w, h, 0);
    const auto fw = static_cast<float>(w);
    const auto fh = static_cast<float>(h);
    renderer->DrawTexture(disc, {kWidth * 0.5f - fw * 0.5f, kHeight * 0.5f - fh * 0.5f, fw, fh}, 0, Color{}, false,
                          nullptr);
    renderer->EndFrame();
  }
};

TEST_F(GrowingPictureTest, HoldsOneRasterOfAFewHundredTexelsASideUntilItStops) {
  const std::size_t before = renderer->TexelsHeld();
  for (int size = 600; size <= 1000; size += 40) DrawAt(size, size);
  // Past its first sizes every size is stretched from one 512-texel raster.
  EXPECT_LE(renderer->TexelsHeld() - before, 512u * 512);

  // Held at one size for half a second, it is made again at full size.
  for (int i = 0; i < 40; ++i) DrawAt(1000, 1000);
  EXPECT_GE(renderer->TexelsHeld() - before, 1000u * 1000);
}

TEST_F(GrowingPictureTest, RasterisesOnceAsItSwellsFarPastTheScreen) {
  // A new size every frame, as the reveal ring grows.
  for (int size = 440; size <= 520; size += 40) DrawAt(size, size);
  const std::size_t made = renderer->TexturesMade();
  for (int size = 560; size <= 2000; size += 40) DrawAt(size, size);
  EXPECT_EQ(renderer->TexturesMade() - made, 0u) << "every size past 512 is stretched from the first one's raster";
  EXPECT_LE(renderer->TexelsHeld(), 512u * 512);
}

TEST_F(GrowingPictureTest, SwellingToANewSizeEveryFrameItSharesOneRasterUntilItHolds) {
  struct Case {
    const char* what;
    int framesPerSize;
    std::size_t rastersFrom280To480;
  };
  // A pop or a slow pulse changes size every few frames and keeps every size sharp; a ring
  // swelling a size a frame is stretched from one raster of 256 texels.
  const Case cases[] = {{"a new size every frame", 1, 1}, {"a new size every third frame", 3, 6}};
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    for (int size = 200; size <= 240; size += 40)
      for (int f = 0; f < c.framesPerSize; ++f) DrawAt(size, size);
    const std::size_t made = renderer->TexturesMade();
    for (int size = 280; size <= 480; size += 40)
      for (int f = 0; f < c.framesPerSize; ++f) DrawAt(size, size);
    EXPECT_EQ(renderer->TexturesMade() - made, c.rastersFrom280To480) << c.what;
  }
  // Held for two frames, the swelling one is made again at its full size.
  TearDown();
  SetUp();
  for (int size = 200; size <= 480; size += 40) DrawAt(size, size);
  const std::size_t stretched = renderer->TexturesMade();
  DrawAt(480, 480);
  EXPECT_EQ(renderer->TexturesMade(), stretched) << "one frame held is not yet still";
  DrawAt(480, 480);
  EXPECT_EQ(renderer->TexturesMade(), stretched + 1);
  EXPECT_GE(renderer->TexelsHeld(), 480u * 480);
}

TEST_F(GrowingPictureTest, OnTheMoveItLetsGoOfMiddlingSizesAndKeepsSmallOnes) {
  struct Case {
    const char* what;
    int first;  // side of the first size; each frame after it draws one 20 px bigger
    bool kept;  // whether the first size is still held four sizes later
  };
  const Case cases[] = {
      {"middling: a swelling ring leaves it", 120, false},
      {"just under 96 px square", 88, true},
      {"small: a puff of smoke comes back to it", 40, true},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    const TextureHandle first = renderer->Picture("disc", c.first, c.first, 0);
    DrawAt(c.first, c.first);
    for (int step = 1; step <= 4; ++step) DrawAt(c.first + 20 * step, c.first + 20 * step);
    EXPECT_EQ(IsLive(first), c.kept) << c.what;
  }
  // Seen at only two sizes, a picture is not on the move and keeps both.
  TearDown();
  SetUp();
  const TextureHandle first = renderer->Picture("disc", 120, 120, 0);
  DrawAt(120, 120);
  IdleFrames(2);
  DrawAt(140, 140);
  EXPECT_TRUE(IsLive(first));
}

TEST_F(GrowingPictureTest, ARasterOfAnotherShapeIsLetGoRatherThanDistorted) {
  for (int size = 600; size <= 760; size += 40) DrawAt(size, size);
  const std::size_t texels = renderer->TexelsHeld();
  // Squashed to half its height: made anew, and the square raster goes.
  DrawAt(800, 400);
  DrawAt(840, 420);
  EXPECT_LE(renderer->TexelsHeld(), texels);
  int w = 0;
  int h = 0;
  renderer->TextureSize(renderer->Picture("disc", 840, 420, 0), w, h);
  EXPECT_EQ(w, 840);
  EXPECT_EQ(h, 420);
}

}  // namespace
}  // namespace updraft
