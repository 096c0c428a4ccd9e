#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/picture_atlas.hpp"
#include "platform/render/render_probe.hpp"
#include "platform/render/sdl_renderer.hpp"
#include "platform/render/sprite_folder.hpp"
#include "platform/render/text_run.hpp"

// Pictures gathered into one geometry call and packed into the picture atlas, as a GPU renderer
// draws them. The off-screen renderer is a software one, which leaves both off by default; these
// tests turn them on.

namespace updraft {
namespace {

// Left half red, right half green: shows a mirror and a turn.
constexpr const char* kHalves =
    "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10' viewBox='0 0 20 10'>"
    "<rect x='0' y='0' width='10' height='10' fill='#ff0000'/>"
    "<rect x='10' y='0' width='10' height='10' fill='#00ff00'/></svg>";

constexpr const char* kSquare =
    "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10' viewBox='0 0 10 10' preserveAspectRatio='none'>"
    "<rect x='0' y='0' width='10' height='10' fill='#ff0000'/></svg>";

class PictureBatchTest : public OffscreenRendererTest {
 protected:
  void SetUp() override {
    OffscreenRendererTest::SetUp();
    WriteSprite("halves", kHalves);
    renderer->SetBatchPictures(true);
  }
};

TEST_F(PictureBatchTest, QuadsKeepTheirTurnMirrorAndColour) {
  struct Case {
    const char* name;
    float degrees;
    bool flip;
    Color tint;
    Rgb left;  // 12 px left and right of the centre, on the picture's middle row
    Rgb right;
    Rgb above;  // 12 px above the centre
  };
  const Rgb sky = kBlue;
  const Case cases[] = {
      {"upright", 0, false, Color{}, kRed, kGreen, sky},
      {"mirrored", 0, true, Color{}, kGreen, kRed, sky},
      {"a quarter turn clockwise puts its left on top", 90, false, Color{}, sky, sky, kRed},
      {"half a turn", 180, false, Color{}, kGreen, kRed, sky},
      {"tinted magenta", 0, false, Color{1, 0, 1, 1}, kRed, Rgb{0, 0, 0}, sky},
      {"half faded", 0, false, Color{1, 1, 1, 0.5f}, Rgb{128, 0, 128}, Rgb{0, 128, 128}, sky},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    renderer->BeginFrame(kBlueColor);
    const TextureHandle halves = renderer->Picture("halves", 40, 20, 0);
    renderer->DrawTexture(halves, {40, 30, 40, 20}, c.degrees, c.tint, c.flip, nullptr);
    renderer->EndFrame();
    Png png(Save());
    ASSERT_TRUE(png.Ok());
    EXPECT_TRUE(Near(png.At(48, 40), c.left, 12));
    EXPECT_TRUE(Near(png.At(72, 40), c.right, 12));
    EXPECT_TRUE(Near(png.At(60, 28), c.above, 12));
  }
}

TEST_F(PictureBatchTest, PicturesInARowShareOneCallUntilSomethingElseComesBetween) {
  const TextureHandle circle = renderer->Picture("shape:circle", 16, 16, 0);
  const TextureHandle ring = renderer->Picture("shape:ring", 16, 16, 0.25f);
  const TextureHandle halves = renderer->Picture("halves", 20, 10, 0);
  const PixelRect clip{0, 0, 60, 80};
  struct Case {
    const char* name;
    bool fillBetween;
    bool clipBetween;
    std::size_t calls;  // the game area's fill is one
  };
  const Case cases[] = {
      {"in a row", false, false, 4},  // the fill, two pictures, two lines, two pictures
      {"a rectangle between", true, false, 6},
      {"a masked picture between", false, true, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    renderer->BeginFrame(kBlueColor);
    renderer->DrawTexture(circle, {0, 0, 16, 16}, 0, kRedColor, false, nullptr);
    renderer->DrawTexture(ring, {20, 0, 16, 16}, 30, kGreenColor, false, nullptr);
    renderer->DrawLine(0, 40, 100, 40, 1, kRedColor);  // untextured: a call of its own
    if (c.fillBetween) renderer->FillRect({0, 60, 10, 10}, kRedColor);
    if (c.clipBetween) renderer->DrawTexture(circle, {0, 20, 16, 16}, 0, Color{}, false, &clip);
    renderer->DrawLine(0, 50, 100, 50, 1, kRedColor);
    renderer->DrawTexture(halves, {40, 0, 20, 10}, 0, Color{}, true, nullptr);
    renderer->DrawTexture(circle, {60, 0, 16, 16}, 0, Color{}, false, nullptr);
    renderer->EndFrame();
    EXPECT_EQ(renderer->DrawCalls(), c.calls);
  }
  EXPECT_EQ(renderer->PicturesInAtlas(), 3u);

  // Without batching every picture is a copy of its own.
  renderer->SetBatchPictures(false);
  renderer->BeginFrame(kBlueColor);
  for (int i = 0; i < 4; ++i) renderer->DrawTexture(circle, {20.0f * i, 0, 16, 16}, 0, Color{}, false, nullptr);
  renderer->EndFrame();
  EXPECT_EQ(renderer->DrawCalls(), 5u);
}

TEST_F(PictureBatchTest, AFullAtlasEmptiesOnlyWhenWhatItHoldsIsNoLongerDrawn) {
  renderer->SetCacheLifetime(10, 0);
  const int big = 256 * 5 / 16;  // 80: the largest picture the atlas of a game this small takes
  const int fit = 9;  // three shelves of three, each with its ring
  std::vector<TextureHandle> handles;
  // One picture more than fits: the last has a texture of its own, as nothing may leave yet.
  for (int i = 0; i <= fit; ++i) {
    const std::string name = "square" + std::to_string(i);
    WriteSprite(name, kSquare);
    handles.push_back(renderer->Picture(name, big, big - i, 0));
  }
  EXPECT_EQ(renderer->PicturesInAtlas(), static_cast<std::size_t>(fit));
  for (TextureHandle h : handles) EXPECT_TRUE(renderer->Touch(h));

  // Once they have gone undrawn past the cache lifetime, a new picture empties the atlas.
  for (int i = 0; i < 130; ++i) {
    renderer->BeginFrame(kBlueColor);
    renderer->EndFrame();
  }
  const TextureHandle fresh = renderer->Picture("halves", 70, 35, 0);  // too tall for the room left
  EXPECT_EQ(renderer->PicturesInAtlas(), 1u);
  EXPECT_FALSE(renderer->Touch(handles.front()));
  renderer->BeginFrame(kBlueColor);
  renderer->DrawTexture(fresh, {0, 0, 40, 20}, 0, Color{}, false, nullptr);
  renderer->EndFrame();
  Png png(Save());
  ASSERT_TRUE(png.Ok());
  EXPECT_TRUE(Near(png.At(5, 10), kRed));
  EXPECT_TRUE(Near(png.At(35, 10), kGreen));
}

TEST_F(PictureBatchTest, LettersDrawnBeforeTheGlyphAtlasGrowsStillShow) {
  const TextStyle style{20, Color{1, 1, 1, 1}, Color{0, 0, 0, 0}, 0, "", false};
  TextRun first;
  ASSERT_TRUE(renderer->LayOutText("HH", style, first));
  renderer->BeginFrame(kBlueColor);
  renderer->DrawTextRun(first, {0, 0, static_cast<float>(first.width), static_cast<float>(first.height)}, 0, 1, false);
  // Enough new letters at the same height to outgrow the atlas's first texture.
  TextRun more;
  ASSERT_TRUE(renderer->LayOutText("ABCDEFGIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", style, more));
  renderer->EndFrame();
  Png png(Save());
  ASSERT_TRUE(png.Ok());
  int white = 0;
  for (int y = 0; y < first.height; ++y)
    for (int x = 0; x < first.width; ++x) white += png.At(x, y).r > 200 ? 1 : 0;
  EXPECT_GT(white, 20);
}

// The atlas drawn one to one: the ring around each picture repeats its edge pixels.
TEST(PictureAtlasTest, EachPictureIsRingedByItsOwnEdgePixels) {
  std::string message;
  auto target = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>(
      SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
  ASSERT_TRUE(target);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target.get());
  ASSERT_TRUE(sdl);
  {
    PictureAtlas atlas(sdl, 64);
    const Uint32 colours[2] = {0xffff0000u, 0xff00ff00u};
    int xs[2] = {0, 0};
    int ys[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
      SDL_Surface* square = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
      SDL_FillRect(square, nullptr, colours[i]);
      EXPECT_TRUE(atlas.Place(square, xs[i], ys[i]));
      SDL_FreeSurface(square);
    }
    EXPECT_EQ(xs[1] - xs[0], 6);  // 4 pixels and a ring each side between them
    SDL_SetRenderDrawColor(sdl, 0, 0, 255, 255);
    SDL_RenderClear(sdl);
    SDL_SetTextureBlendMode(atlas.Texture(), SDL_BLENDMODE_NONE);
    SDL_RenderCopy(sdl, atlas.Texture(), nullptr, nullptr);
    SDL_RenderPresent(sdl);
    const auto at = [&](int x, int y) {
      return static_cast<const Uint32*>(target->pixels)[y * target->pitch / 4 + x] & 0xffffffu;
    };
    for (int i = 0; i < 2; ++i) {
      const Uint32 want = colours[i] & 0xffffffu;
      EXPECT_EQ(at(xs[i] - 1, ys[i] - 1), want);  // the ring's corners and sides
      EXPECT_EQ(at(xs[i] + 4, ys[i] + 2), want);
      EXPECT_EQ(at(xs[i] + 2, ys[i] + 4), want);
    }
  }
  SDL_DestroyRenderer(sdl);
}

TEST(PictureAtlasTest, RefusesWhatIsTooBigOrDoesNotFit) {
  std::string message;
  auto target = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>(
      SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target.get());
  ASSERT_TRUE(sdl);
  {
    PictureAtlas atlas(sdl, 64);
    EXPECT_FALSE(atlas.Fits(atlas.MaxPicture() + 1, 4));
    EXPECT_FALSE(atlas.Fits(0, 4));
    SDL_Surface* square = SDL_CreateRGBSurfaceWithFormat(0, 18, 18, 32, SDL_PIXELFORMAT_ARGB8888);
    int x = 0;
    int y = 0;
    int placed = 0;
    while (atlas.Place(square, x, y)) ++placed;
    EXPECT_EQ(placed, 9);  // 20 px with their rings: three shelves of three
    atlas.Clear();
    EXPECT_TRUE(atlas.Place(square, x, y));
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
    SDL_FreeSurface(square);
  }
  SDL_DestroyRenderer(sdl);
}

}  // namespace
}  // namespace updraft
