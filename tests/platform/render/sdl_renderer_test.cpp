/*
 * Checks the SDL renderer by its results: pixels read back from saved frames, texture sizes and
 * handles, cache counters and warnings captured from stderr. The off-screen tests share a fixture
 * and draw between BeginFrame and EndFrame before saving. The window tests use a hidden SDL window
 * to check the game area, frame capture and the black bars, and skip when there is no video
 * driver. The last test covers the null renderer, which draws nothing and answers with failures.
 */
#include "platform/render/sdl_renderer.hpp"
#include "platform/render/render_probe.hpp"
#include "platform/render/sprite_folder.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/scene.hpp"
#include "platform/core/services.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/draw_system.hpp"
#include "platform/render/null_renderer.hpp"
#include "platform/render/sprite.hpp"

namespace updraft {
namespace {

namespace fs = std::filesystem;

using SdlRendererTest = OffscreenRendererTest;

TEST_F(SdlRendererTest, DrawsRectsAndShapesIntoAPng) {
  renderer->BeginFrame(kBlueColor);
  renderer->FillRect({10, 10, 20, 20}, kRedColor);
  const TextureHandle circle = renderer->Picture("shape:circle", 40, 40, 0);
  ASSERT_GE(circle, 0);
  renderer->DrawTexture(circle, {50, 10, 40, 40}, 0, kGreenColor, false, nullptr);
  // The thickness is a fraction of the raster's size: 0.25 of 32 is 8 px. Drawn into a 30 px box
  // the band shrinks to about 7.5 px, so x = 93, 3 px in from the left edge, falls on it.
  const TextureHandle ring = renderer->Picture("shape:ring", 32, 32, 0.25f);  // 8 px thick
  renderer->DrawTexture(ring, {90, 40, 30, 30}, 0, kRedColor, false, nullptr);
  renderer->EndFrame();

  Png png(Save());
  ASSERT_TRUE(png.Ok());
  EXPECT_EQ(png.Width(), 120);
  EXPECT_EQ(png.Height(), 80);
  EXPECT_TRUE(Near(png.At(20, 20), kRed));
  EXPECT_TRUE(Near(png.At(5, 5), kBlue));
  EXPECT_TRUE(Near(png.At(70, 30), kGreen));   // circle centre
  // The circle's centre is (70, 30) and its radius 20. This point is 18 px away on both axes,
  // about 25 px in all, so it is past the rim.
  EXPECT_TRUE(Near(png.At(52, 12), kBlue));    // outside the circle, inside its box
  EXPECT_TRUE(Near(png.At(105, 55), kBlue));   // the ring's hole
  EXPECT_TRUE(Near(png.At(93, 55), kRed));     // the ring's band
  // Edges are smooth: somewhere along the circle's rim a pixel is part green, part blue.
  bool blended = false;
  // Row 15 is 15 px above the centre, so the rim crosses it near x = 70 - sqrt(400 - 225), about
  // 57, well within the scanned range.
  for (int x = 50; x < 70 && !blended; ++x) {
    const Rgb p = png.At(x, 15);
    blended = p.g > 30 && p.g < 225;
  }
  EXPECT_TRUE(blended);
}

TEST_F(SdlRendererTest, RoundRectKeepsItsCornersOpen) {
  renderer->BeginFrame(kBlueColor);
  const TextureHandle box = renderer->Picture("shape:roundrect", 40, 40, 0.5f);
  renderer->DrawTexture(box, {10, 10, 40, 40}, 0, kRedColor, false, nullptr);
  const TextureHandle square = renderer->Picture("shape:rect", 40, 40, 0);
  renderer->DrawTexture(square, {60, 10, 40, 40}, 0, kRedColor, false, nullptr);
  renderer->EndFrame();

  Png png(Save());
  ASSERT_TRUE(png.Ok());
  // One pixel in from the box's corner must still be background, while the middle of the same edge
  // is filled. The plain rect is probed at the same offset from its own corner, where it must be
  // red.
  EXPECT_TRUE(Near(png.At(11, 11), kBlue));
  EXPECT_TRUE(Near(png.At(30, 11), kRed));
  EXPECT_TRUE(Near(png.At(61, 11), kRed));
}

TEST_F(SdlRendererTest, SpritesTurnTheWayTheWorldDoes) {
  // Through the whole pipeline: a thin bar turned 30 degrees counter-clockwise (y up) must
  // cover the point up and to the right of its centre, not down and to the right.
  Services services;
  services.screen = {120, 80, 80, false};
  Scene scene(services);
  SceneObject& eye = scene.CreateObject("camera");
  Camera& camera = eye.Add<Camera>();
  // The size is half the visible height, so 80 px show 4 units, which gives the 20 px.
  camera.orthographicSize = 2;  // 20 px a unit
  camera.background = kBlueColor;
  SceneObject& bar = scene.CreateObject("bar");
  // At that scale the bar is 60 px long and 6 px thick, centred on the screen at (60, 40).
  bar.Add<Sprite>("shape:rect", Vec2{3, 0.3f}, kRedColor);
  bar.SetRotation(30);
  scene.Drawing().Draw(*renderer);

  Png png(Save());
  ASSERT_TRUE(png.Ok());
  // The probe sits 1.2 units along the bar, inside its half length of 1.5. That is 24 px, which at
  // 30 degrees gives dx = 21 and dy = 12.
  const float d = 1.2f * 20;
  const int cx = 60;
  const int cy = 40;
  const int dx = static_cast<int>(std::lround(d * std::cos(30 * kDegToRad)));
  const int dy = static_cast<int>(std::lround(d * std::sin(30 * kDegToRad)));
  // Image rows grow downwards, so up is cy - dy: (81, 28) must be red and its mirror image (81,
  // 52) blue. Turning the wrong way would swap the two.
  EXPECT_TRUE(Near(png.At(cx + dx, cy - dy), kRed, 40));
  EXPECT_TRUE(Near(png.At(cx + dx, cy + dy), kBlue, 40));
}

TEST_F(SdlRendererTest, LoadsSvgsFromTheAssetFolderAndCachesThem) {
  WriteSprite("square", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10' viewBox='0 0 10 10'>"
                        "<rect x='0' y='0' width='10' height='10' fill='#ff0000'/></svg>");
  const TextureHandle first = renderer->Picture("square", 32, 32, 0);
  // The counter is read after the first request, so an equal value later proves that the second
  // one made no new texture, not merely that it returned the same handle.
  const std::size_t made = renderer->TexturesMade();
  EXPECT_EQ(renderer->Picture("square", 32, 32, 0), first);
  EXPECT_EQ(renderer->TexturesMade(), made);
  int w = 0;
  int h = 0;
  renderer->TextureSize(first, w, h);
  EXPECT_EQ(w, 32);
  EXPECT_EQ(h, 32);
  EXPECT_NE(renderer->Picture("square", 64, 64, 0), first);  // another size is another raster

  renderer->BeginFrame(kBlueColor);
  // The default colour must leave the sprite's own red unchanged, as the pixel check below relies
  // on it.
  renderer->DrawTexture(first, {0, 0, 40, 40}, 0, Color{}, false, nullptr);
  renderer->EndFrame();
  Png png(Save());
  ASSERT_TRUE(png.Ok());
  EXPECT_TRUE(Near(png.At(20, 20), kRed));
  EXPECT_TRUE(Near(png.At(60, 20), kBlue));
}

TEST_F(SdlRendererTest, BadPicturesDrawAPlaceholderAndWarnOnce) {
  WriteSprite("broken", "this is not an svg");
  struct Case {
    const char* name;
    // The expected text stops at the opening bracket where a file is involved, because the reason
    // that follows is not pinned down. A shape has no file, so its line is matched without a path.
    std::string wantInLine;
  };
  const Case cases[] = {
      {"missing", "sprite 'missing' could not be loaded from " + (dir / "sprites" / "missing.svg").string() + " ("},
      {"broken", "sprite 'broken' could not be loaded from " + (dir / "sprites" / "broken.svg").string() + " ("},
      {"shape:hexagon", "sprite 'shape:hexagon' could not be loaded"},
  };
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    // Three requests for one bad name, the last at another size, must share a handle and leave a
    // single line on stderr. The size therefore must not lead to a second placeholder or a second
    // warning.
    const TextureHandle a = renderer->Picture(c.name, 32, 32, 0);
    const TextureHandle b = renderer->Picture(c.name, 32, 32, 0);
    const TextureHandle other = renderer->Picture(c.name, 48, 16, 0);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_GE(a, 0) << c.name;
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, other);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("updraft: warning: " + c.wantInLine), std::string::npos) << err;
    EXPECT_NE(err.find("); drawing a magenta box instead\n"), std::string::npos) << err;
  }

  renderer->BeginFrame(kBlueColor);
  // This name has already been warned about, and asking for it again must still give something
  // that can be drawn.
  renderer->DrawTexture(renderer->Picture("missing", 32, 32, 0), {0, 0, 40, 40}, 0, Color{}, false, nullptr);
  renderer->EndFrame();
  Png png(Save());
  ASSERT_TRUE(png.Ok());
  EXPECT_TRUE(Near(png.At(20, 20), kMagenta));
}

TEST_F(SdlRendererTest, TextIsAboutAsHighAsAskedAndCached) {
  const TextureHandle text = renderer->Text("Score 42", 32, Color{}, {}, Color{0, 0, 0, 0}, 0);
  ASSERT_GE(text, 0);
  int w = 0;
  int h = 0;
  renderer->TextureSize(text, w, h);
  // The height asked for is a target in pixels, and the font may miss it by up to 2.
  EXPECT_NEAR(h, 32, 2);
  EXPECT_GT(w, h * 2);

  const std::size_t made = renderer->TexturesMade();
  EXPECT_EQ(renderer->Text("Score 42", 32, Color{}, {}, Color{0, 0, 0, 0}, 0), text);
  EXPECT_EQ(renderer->TexturesMade(), made);
  // A change of either the string or the colour must lead to a different texture, so both have to
  // count when the cache is searched.
  EXPECT_NE(renderer->Text("Score 43", 32, Color{}, {}, Color{0, 0, 0, 0}, 0), text);
  EXPECT_NE(renderer->Text("Score 42", 32, kRedColor, {}, Color{0, 0, 0, 0}, 0), text);
  // Empty text has nothing to draw and gives -1, the same answer as text without a usable font.
  EXPECT_EQ(renderer->Text("", 32, Color{}, {}, Color{0, 0, 0, 0}, 0), -1);

  // Very small text has a floor: 3 px is asked for, yet the texture must be at least 12 px high.
  renderer->TextureSize(renderer->Text("tiny", 3, Color{}, {}, Color{0, 0, 0, 0}, 0), w, h);
  EXPECT_GE(h, 12);
}

TEST_F(SdlRendererTest, OutlineAndInlineIconWidenTheText) {
  const Color none{0, 0, 0, 0};
  int plainW = 0;
  int plainH = 0;
  // The baseline names an icon but has no tag in its text, so no icon is drawn and the width is
  // that of the letters alone.
  renderer->TextureSize(renderer->Text("x 5", 40, Color{}, "shape:circle", none, 0), plainW, plainH);

  int iconW = 0;
  int iconH = 0;
  renderer->TextureSize(renderer->Text("x 5<sprite=0>", 40, Color{}, "shape:circle", none, 0), iconW, iconH);
  // With text 40 px high the icon must add at least 36 px to the width, and it must not make the
  // line any higher.
  EXPECT_GE(iconW, plainW + plainH * 9 / 10);  // the icon is text high and about as wide
  EXPECT_EQ(iconH, plainH);

  WriteSprite("gem", "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10' viewBox='0 0 20 10'>"
                     "<rect width='20' height='10' fill='#00ff00'/></svg>");
  int gemW = 0;
  int gemH = 0;
  renderer->TextureSize(renderer->Text("<sprite=0>x 5", 40, Color{}, "gem", none, 0), gemW, gemH);
  // The gem is 20 by 10, so at a height of 40 it would be 80 px wide. Asking for 1.8 times the
  // height, 72 px, leaves room for rounding but would fail for an icon squeezed into a square.
  EXPECT_GE(gemW, plainW + plainH * 18 / 10);  // an SVG keeps its own aspect: twice as wide as high

  int outlinedW = 0;
  int outlinedH = 0;
  renderer->TextureSize(renderer->Text("x 5", 40, Color{}, {}, Color{0, 0, 0, 1}, 3), outlinedW, outlinedH);
  // An outline of 3 px is added on both sides, so each dimension grows by 2 * 3 = 6.
  EXPECT_EQ(outlinedW, plainW + 6);
  EXPECT_EQ(outlinedH, plainH + 6);
}

TEST_F(SdlRendererTest, TextWithoutAFontIsSkippedWithOneWarning) {
  ::testing::internal::CaptureStderr();
  // Capturing starts before the font is set, so the warning is caught whether it comes from here
  // or from the first Text call. The two strings differ, so the second call is not a repeat of the
  // first.
  renderer->SetFont((dir / "no-such-font.ttf").string());
  EXPECT_EQ(renderer->Text("hello", 20, Color{}, {}, Color{0, 0, 0, 0}, 0), -1);
  EXPECT_EQ(renderer->Text("again", 20, Color{}, {}, Color{0, 0, 0, 0}, 0), -1);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("no-such-font.ttf"), std::string::npos) << err;
}

TEST_F(SdlRendererTest, LetsGoOfTexturesLeftUnusedButKeepsTheOnesInUse) {
  renderer->SetCacheLifetime(10, 0);
  const TextureHandle kept = renderer->Picture("shape:circle", 16, 16, 0);
  const TextureHandle dropped = renderer->Picture("shape:circle", 24, 24, 0);
  const TextureHandle touched = renderer->Picture("shape:circle", 32, 32, 0);
  // Three ways to treat a texture: one is drawn in each frame, one is merely touched, and one is
  // left alone. The first two must outlive the loop, since drawing and touching both count as use.
  for (int i = 0; i < 130; ++i) {
    renderer->BeginFrame(kBlueColor);
    renderer->DrawTexture(kept, {0, 0, 16, 16}, 0, Color{}, false, nullptr);
    EXPECT_TRUE(renderer->Touch(touched));
    renderer->EndFrame();
  }
  EXPECT_TRUE(renderer->Touch(kept));
  EXPECT_TRUE(renderer->Touch(touched));
  EXPECT_FALSE(renderer->Touch(dropped));
  // Starting at -1 shows that the 0 below was written by the call: a stale handle reports an empty
  // size.
  int w = -1;
  int h = -1;
  renderer->TextureSize(dropped, w, h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(renderer->CachedTextures(), 2u);

  // Asking again makes it anew, under a handle that differs from the stale one.
  const TextureHandle again = renderer->Picture("shape:circle", 24, 24, 0);
  EXPECT_GE(again, 0);
  // A reused handle would let code that still holds the old one draw the wrong picture without
  // noticing.
  EXPECT_NE(again, dropped);
}

TEST_F(SdlRendererTest, MaskClipLimitsTheDrawing) {
  renderer->BeginFrame(kBlueColor);
  const PixelRect clip{0, 0, 30, 80};
  // The rect spans x from 10 to 70 and the clip ends at 30, so x = 20 is drawn while x = 40,
  // inside the rect, stays background.
  renderer->DrawTexture(renderer->Picture("shape:rect", 8, 8, 0), {10, 10, 60, 20}, 0, kRedColor, false, &clip);
  renderer->EndFrame();
  Png png(Save());
  ASSERT_TRUE(png.Ok());
  EXPECT_TRUE(Near(png.At(20, 20), kRed));
  EXPECT_TRUE(Near(png.At(40, 20), kBlue));
}

TEST_F(SdlRendererTest, ThickLinesAndHalfTransparentFills) {
  renderer->BeginFrame(kBlueColor);
  // Thickness is spread to both sides of the line: 10 px around y = 40 reaches from 35 to 45, so
  // row 38 is covered and row 30 is not.
  renderer->DrawLine(10, 40, 110, 40, 10, kGreenColor);
  // Half red over full blue mixes to about 128 in both channels, which row 70 checks.
  renderer->FillRect({0, 60, 120, 20}, Color{1, 0, 0, 0.5f});
  renderer->EndFrame();
  Png png(Save());
  ASSERT_TRUE(png.Ok());
  EXPECT_TRUE(Near(png.At(60, 38), kGreen));
  EXPECT_TRUE(Near(png.At(60, 30), kBlue));
  EXPECT_TRUE(Near(png.At(60, 70), Rgb{128, 0, 128}));
}

TEST(SdlRendererCreate, RefusesBadArgumentsWithAMessage) {
  std::string message;
  EXPECT_FALSE(SdlRenderer::CreateOffscreen(0, 100, message));
  EXPECT_NE(message.find("0x100"), std::string::npos) << message;
  // Emptied so that the second failure has to supply its own text and cannot pass on the first
  // one's.
  message.clear();
  EXPECT_FALSE(SdlRenderer::CreateForWindow(nullptr, message));
  EXPECT_FALSE(message.empty());
}

TEST(SdlRendererCreate, OffscreenSaveNeedsAFinishedFrame) {
  std::string message;
  auto renderer = SdlRenderer::CreateOffscreen(10, 10, message);
  ASSERT_TRUE(renderer) << message;
  EXPECT_FALSE(renderer->SavePng("/tmp/never.png", message));
  EXPECT_NE(message.find("no finished frame"), std::string::npos) << message;
  // Even an empty frame is enough to save, so the next failure comes from the path and the message
  // must name it.
  renderer->BeginFrame(kBlueColor);
  renderer->EndFrame();
  EXPECT_FALSE(renderer->SavePng("/no/such/dir/frame.png", message));
  EXPECT_NE(message.find("/no/such/dir/frame.png"), std::string::npos) << message;
}

// Runs `body` with a hidden 200 x 100 window on SDL's video driver; skips without one.
template <class Body>
void InHiddenWindow(Body body) {
  // The skip macro returns from this function, so the body does not run. Each successful start of
  // the subsystem is paired with one quit on the paths below.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video driver: " << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("test", 0, 0, 200, 100, SDL_WINDOW_HIDDEN);
  if (!window) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    GTEST_SKIP() << "no window: " << SDL_GetError();
  }
  // A failed ASSERT in the body leaves just the body, so the clean-up below still runs. A renderer
  // held there is also destroyed before its window.
  body(window);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A real window on SDL's dummy video driver: letterboxed game area and captured frames.
TEST(SdlRendererWindow, DrawsIntoTheGameAreaAndCapturesOnRequest) {
  InHiddenWindow([](SDL_Window* window) {
    std::string message;
    auto renderer = SdlRenderer::CreateForWindow(window, message, true, false);
    ASSERT_TRUE(renderer) << message;
    int w = 0;
    int h = 0;
    renderer->OutputSize(w, h);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 100);
    // A 100 px area in the middle of a 200 px window leaves bars of 50 px on either side, and the
    // reported size becomes that of the area.
    renderer->SetGameArea(50, 0, 100, 100);
    EXPECT_EQ(renderer->PixelWidth(), 100);
    EXPECT_EQ(renderer->PixelHeight(), 100);

    const fs::path path = fs::temp_directory_path() / ("updraft_render_window_" + std::to_string(getpid()) + ".png");
    renderer->BeginFrame(kBlueColor);
    renderer->EndFrame();
    EXPECT_FALSE(renderer->SavePng(path.string(), message));  // nothing was asked to be kept
    EXPECT_NE(message.find("RequestCapture"), std::string::npos) << message;

    // The request comes before the frame it is meant to keep; the frame drawn above without one
    // could not be saved.
    renderer->RequestCapture();
    renderer->BeginFrame(kBlueColor);
    renderer->FillRect({0, 0, 10, 10}, kRedColor);
    const PixelRect clip{0, 0, 10, 100};  // in game-area pixels, like everything else
    // The clip cuts the 40 px rect to its first 10 px, so (5, 25) is green and (20, 25) blue. Read
    // as window pixels, the clip would lie in the left bar and the green would vanish.
    renderer->DrawTexture(renderer->Picture("shape:rect", 8, 8, 0), {0, 20, 40, 10}, 0, kGreenColor, false, &clip);
    renderer->EndFrame();
    ASSERT_TRUE(renderer->SavePng(path.string(), message)) << message;
    Png png(path.string());
    ASSERT_TRUE(png.Ok());
    EXPECT_EQ(png.Width(), 100);  // the game area only, not the black bars
    EXPECT_TRUE(Near(png.At(5, 5), kRed));
    EXPECT_TRUE(Near(png.At(50, 50), kBlue));
    EXPECT_TRUE(Near(png.At(5, 25), kGreen));
    EXPECT_TRUE(Near(png.At(20, 25), kBlue));
    fs::remove(path);
  });
}

// The bars beside a letterboxed area are black on every frame, even after a frame that filled
// the whole window; a game area that fills the window needs no clear of its own.
TEST(SdlRendererWindow, LetterboxBarsStayBlack) {
  InHiddenWindow([](SDL_Window* window) {
    std::string message;
    auto renderer = SdlRenderer::CreateForWindow(window, message, true, false);
    ASSERT_TRUE(renderer) << message;
    // Reads go straight to the SDL renderer attached to the window, because a saved frame holds
    // the game area without its bars.
    SDL_Renderer* sdl = SDL_GetRenderer(window);
    const auto pixelAt = [sdl](int x, int y) {
      // With the game area's viewport still set, a point in the bars would lie outside what can be
      // read. This leaves the viewport reset, so probe after the drawing of a frame.
      SDL_RenderSetViewport(sdl, nullptr);
      Uint32 p = 0;
      const SDL_Rect one{x, y, 1, 1};
      SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_ARGB8888, &p, 4);
      return Rgb{static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff), static_cast<int>(p & 0xff)};
    };
    // The red frame covers the whole window first, so x = 10 would still be red later if the bars
    // were not cleared.
    renderer->SetGameArea(0, 0, 200, 100);
    renderer->BeginFrame(kRedColor);
    // Pixels are read before EndFrame because SDL does not promise the back buffer's contents once
    // a frame is presented.
    EXPECT_TRUE(Near(pixelAt(10, 50), kRed));
    renderer->EndFrame();
    renderer->SetGameArea(50, 0, 100, 100);
    renderer->BeginFrame(kBlueColor);
    EXPECT_TRUE(Near(pixelAt(10, 50), Rgb{0, 0, 0}));
    EXPECT_TRUE(Near(pixelAt(100, 50), kBlue));
    renderer->EndFrame();
  });
}

TEST(NullRendererTest, AnswersItsSizeAndRefusesScreenshots) {
  NullRenderer renderer(720, 1280);
  EXPECT_EQ(renderer.PixelWidth(), 720);
  EXPECT_EQ(renderer.PixelHeight(), 1280);
  // A negative handle stands for no texture, so callers can ask for pictures here without special
  // treatment.
  EXPECT_LT(renderer.Picture("saw", 10, 10, 0), 0);
  std::string message;
  EXPECT_FALSE(renderer.SavePng("shot.png", message));
  EXPECT_NE(message.find("shot.png"), std::string::npos);
  EXPECT_NE(message.find("null renderer"), std::string::npos);
}

}  // namespace
}  // namespace updraft
