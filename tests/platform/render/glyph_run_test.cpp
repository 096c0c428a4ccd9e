/*
 * Lays text out as runs of quads cut from shared glyph atlases and checks their pixels, positions,
 * colours, texture cost and recorded draw calls. The fixture gives each case its own off-screen
 * renderer; a case lays out a TextRun and inspects its quads, or draws it between BeginFrame and
 * EndFrame and reads the result from a PNG or a DrawRecording. A run refers to an atlas that the
 * renderer may let go, so one held across frames must pass KeepTextRun before it is drawn. A
 * recording is attached by pointer and has to be detached while it still exists.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/render/draw_recording.hpp"
#include "platform/render/sdl_renderer.hpp"

namespace updraft {
namespace {

const Color kNoOutline{0, 0, 0, 0};
const Color kInk = Color::Rgb(0x2a1f3d);
const Color kSky = Color::Rgb(0x87ceeb);
constexpr int kHeight = 48;

// An off-screen renderer with the game's font, and ways to read what it drew.
class GlyphRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string message;
    renderer = SdlRenderer::CreateOffscreen(720, 96, message);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no case runs with a null
    // renderer.
    ASSERT_TRUE(renderer) << message;
    renderer->SetAssetDirectory(UPDRAFT_ASSET_DIR);
    renderer->SetFont(std::string(UPDRAFT_ASSET_DIR) + "/fonts/Comfortaa-Bold.ttf");
  }

  // Lays text out in white at kHeight. A failure is reported with EXPECT because the ASSERT macros
  // return without a value and cannot be used in a function that returns a run. The default icon
  // gives the <sprite=0> tag something to show.
  TextRun LayOut(std::string_view text, Color outline = kNoOutline, int outlinePixels = 0,
                 std::string_view icon = "shape:circle") {
    TextRun run;
    // The closing false asks for one quad per glyph; WholeRunsAreOneTexture passes true and gets a
    // single texture instead.
    const TextStyle style{kHeight, Color{}, outline, outlinePixels, icon, false};
    EXPECT_TRUE(renderer->LayOutText(text, style, run)) << text;
    return run;
  }

  // The frame as 0xRRGGBB pixels, read back through a PNG as a screenshot would be. The file is
  // this process's own: ctest runs the other cases of this suite at the same time.
  std::vector<Uint32> Pixels() {
    const int w = renderer->PixelWidth();
    const int h = renderer->PixelHeight();
    // Sized and zeroed up front, so if the PNG cannot be loaded the caller still gets a full-size
    // black frame to index.
    std::vector<Uint32> pixels(static_cast<std::size_t>(w * h));
    std::string message;
    const std::string path = ::testing::TempDir() + "glyph_run_frame_" + std::to_string(getpid()) + ".png";
    EXPECT_TRUE(renderer->SavePng(path, message)) << message;
    SDL_Surface* raw = IMG_Load(path.c_str());
    // IMG_Load has decoded the whole image by now, so the file can go before the surface is used.
    std::remove(path.c_str());
    // RGB888 takes 32 bits a pixel in SDL, which is what lets the rows be read as Uint32 below.
    SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB888, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    if (!s) return pixels;
    for (int y = 0; y < h; ++y) {
      // The pitch counts bytes and may include padding, so the row offset is added to a byte
      // pointer before the cast.
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
      // The top byte carries no colour; masking it lets two frames be compared by value.
      for (int x = 0; x < w; ++x) pixels[static_cast<std::size_t>(y * w + x)] = row[x] & 0xffffff;
    }
    SDL_FreeSurface(s);
    return pixels;
  }

  std::unique_ptr<SdlRenderer> renderer;
};

// The largest difference over the three colour channels, not their sum: 0x102030 against 0x122010
// differs by 2, 0 and 32, which gives 32. The casts to int matter, as an unsigned subtraction
// would wrap when b's channel is the larger.
int ChannelDifference(Uint32 a, Uint32 b) {
  int most = 0;
  for (int shift = 0; shift < 24; shift += 8)
    most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)));
  return most;
}

// The glyph run must draw what the whole-texture text drew: same box, same pixels. Outlines may
// differ a little where a glyph's outline meets its neighbour's, never by much.
TEST_F(GlyphRunTest, DrawsWhatTheWholeTextureDrew) {
  struct Case {
    const char* text;
    int outlinePixels;
    int mostOff;  // the largest channel difference allowed anywhere
  };
  // The texts put the icon first and last, include spaces, and have letters that reach below the
  // baseline. Only the outlined ones get the wide tolerance.
  const Case cases[] = {
      {"Updraft", 0, 2},
      {"swipe to dodge, climb forever", 0, 2},
      {"<sprite=0>10", 0, 2},
      {"x 5<sprite=0>", 0, 2},
      {"j f!", 0, 2},
      {"PLAY AGAIN", 4, 48},
      {"<sprite=0>1234", 4, 48},
      {"GAME OVER", 3, 48},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Color outline = c.outlinePixels > 0 ? kInk : kNoOutline;
    renderer->BeginFrame(kSky);
    const TextureHandle whole = renderer->Text(c.text, kHeight, Color{}, "shape:circle", outline, c.outlinePixels);
    int w = 0;
    int h = 0;
    renderer->TextureSize(whole, w, h);
    // Drawn at its own size, so no scaling blurs the comparison; the run below goes into the same
    // box at (8, 8).
    renderer->DrawTexture(whole, {8, 8, static_cast<float>(w), static_cast<float>(h)}, 0, Color{}, false, nullptr);
    renderer->EndFrame();
    // Read back before the next BeginFrame, because both versions are drawn to the same target.
    const std::vector<Uint32> before = Pixels();

    const TextRun run = LayOut(c.text, outline, c.outlinePixels);
    EXPECT_EQ(run.width, w);
    EXPECT_EQ(run.height, h);
    renderer->BeginFrame(kSky);
    renderer->DrawTextRun(run, {8, 8, static_cast<float>(run.width), static_cast<float>(run.height)}, 0, 1, false);
    renderer->EndFrame();
    const std::vector<Uint32> after = Pixels();

    int most = 0;
    for (std::size_t i = 0; i < before.size(); ++i) most = std::max(most, ChannelDifference(before[i], after[i]));
    EXPECT_LE(most, c.mostOff);
  }
}

TEST_F(GlyphRunTest, EachLetterMovesOnByItsAdvance) {
  const TextRun one = LayOut("1");
  const TextRun two = LayOut("11");
  const TextRun three = LayOut("111");
  ASSERT_EQ(one.quads.size(), 1u);
  ASSERT_EQ(two.quads.size(), 2u);
  ASSERT_EQ(three.quads.size(), 3u);
  // Repeating one letter isolates the advance: the distance between neighbouring quads must equal
  // what each further letter adds to the width.
  const float advance = two.quads[1].x - two.quads[0].x;
  EXPECT_GT(advance, 0);
  EXPECT_FLOAT_EQ(three.quads[2].x - three.quads[1].x, advance);
  EXPECT_EQ(two.width - one.width, static_cast<int>(advance));
  EXPECT_EQ(three.width - two.width, static_cast<int>(advance));
  // Every quad of a letter cut from the same place in the atlas.
  EXPECT_EQ(three.quads[0].srcX, three.quads[2].srcX);
  EXPECT_EQ(three.quads[0].srcY, three.quads[2].srcY);
}

TEST_F(GlyphRunTest, OutlinesComeFirstAndTheFillSitsInside) {
  const TextRun plain = LayOut("OK");
  const TextRun outlined = LayOut("OK", kInk, 3);
  // Two letters give four quads: indices 0 and 1 are the outlines, 2 and 3 the fills. With all
  // outlines ahead, a letter's outline cannot be painted over its neighbour's fill.
  ASSERT_EQ(outlined.quads.size(), 2 * plain.quads.size());
  // Three pixels of outline on each side add 6 to both dimensions.
  EXPECT_EQ(outlined.width, plain.width + 6);
  EXPECT_EQ(outlined.height, plain.height + 6);
  for (std::size_t i = 0; i < plain.quads.size(); ++i) {
    EXPECT_EQ(outlined.quads[i].color, kInk);  // the outline pass
    const TextRun::Quad& fill = outlined.quads[plain.quads.size() + i];
    EXPECT_EQ(fill.color, Color{});
    EXPECT_FLOAT_EQ(fill.x, plain.quads[i].x + 3);  // the fill line sits on the outline line at (3, 3)
    EXPECT_FLOAT_EQ(fill.y, plain.quads[i].y + 3);
  }
}

TEST_F(GlyphRunTest, TheIconSitsInLineCentredAndAGapAway) {
  const TextRun text = LayOut("10");
  const TextRun before = LayOut("<sprite=0>10");
  const TextRun after = LayOut("10<sprite=0>");
  const TextRun noIcon = LayOut("10<sprite=0>", kNoOutline, 0, "");
  ASSERT_EQ(before.quads.size(), 3u);
  ASSERT_EQ(after.quads.size(), 3u);
  const TextRun::Quad& first = before.quads.front();
  const float iconW = first.w - 2;  // quads carry a clear pixel all round
  // A tenth of the line height in whole pixels, but at least one: a height of 54 gives 5, and a
  // height of 7 would give 0 and so becomes 1.
  const float gap = std::max(1, text.height / 10);
  // The clear pixel hangs out to the left, so the icon itself starts at 0.
  EXPECT_FLOAT_EQ(first.x, -1);
  EXPECT_NEAR(first.y + first.h / 2, before.height / 2.0f, 1.0f);
  EXPECT_EQ(first.color, Color{});  // icons keep their own colours
  EXPECT_FLOAT_EQ(before.quads[1].x, text.quads[0].x + iconW + gap);
  EXPECT_EQ(before.width, after.width);
  // Taking off the clear pixel on the right, the icon ends exactly where the run does, with no gap
  // after it.
  EXPECT_FLOAT_EQ(after.quads.back().x + after.quads.back().w - 1, static_cast<float>(after.width));
  // With no icon to show the tag takes no room.
  EXPECT_EQ(noIcon.width, text.width);
  EXPECT_EQ(noIcon.quads.size(), text.quads.size());
}

TEST_F(GlyphRunTest, LongTextStaysOnOneLine) {
  const TextRun shortRun = LayOut("climb");
  const TextRun longRun = LayOut("climb climb climb climb climb climb climb climb climb climb");
  EXPECT_EQ(longRun.height, shortRun.height);
  // Ten words and the nine spaces between them must be wider than ten words alone.
  EXPECT_GT(longRun.width, shortRun.width * 10);
  for (const TextRun::Quad& q : longRun.quads) {
    // The one-pixel slack here and below is for the clear border round each quad; a second line
    // would fall outside it.
    EXPECT_GE(q.y, -1);
    EXPECT_LE(q.y + q.h, longRun.height + 1);
  }
}

TEST_F(GlyphRunTest, AMissingGlyphDrawsTheFontsBoxAndWarnsOnce) {
  const TextRun without = LayOut("ab");
  ::testing::internal::CaptureStderr();
  // The literal is split because a hex escape takes in all hex digits that follow, and b is one:
  // unsplit, the last byte would read as \x96b.
  const TextRun with = LayOut("a\xe4\xb8\x96" "b");  // U+4E16: not in the font
  // The same missing character again, inside the capture: it must still yield something to draw
  // but add no second warning.
  const TextRun again = LayOut("\xe4\xb8\x96");
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("U+4E16"), std::string::npos) << err;
  EXPECT_GT(with.width, without.width);
  EXPECT_EQ(with.quads.size(), 3u);
  EXPECT_FALSE(again.Empty());
  // A broken UTF-8 sequence is a replacement character, not a crash or a lost letter.
  const TextRun broken = LayOut("a\xff" "b");
  EXPECT_GT(broken.width, without.width);
}

TEST_F(GlyphRunTest, NewTextMakesNoTextureOnceItsLettersAreKnown) {
  // Puts all ten digits in the atlas first, so the numbers below, up to 199 * 7919 = 1575881, need
  // no new glyph.
  LayOut("0123456789");
  const std::size_t textures = renderer->TexturesMade();
  const std::size_t images = renderer->GlyphImagesMade();
  for (int i = 0; i < 200; ++i) LayOut(std::to_string(i * 7919));
  EXPECT_EQ(renderer->TexturesMade(), textures);
  EXPECT_EQ(renderer->GlyphImagesMade(), images);
  EXPECT_EQ(renderer->LiveAtlases(), 1u);
  LayOut("0123", kNoOutline, 0);
  TextRun bigger;
  // The same text at twice the height cannot reuse the glyphs already there.
  ASSERT_TRUE(renderer->LayOutText("0123", {kHeight * 2, Color{}, kNoOutline, 0, {}, false}, bigger));
  EXPECT_EQ(renderer->LiveAtlases(), 2u);  // one atlas per pixel height
}

TEST_F(GlyphRunTest, ARunFromALetGoAtlasMustBeLaidOutAgain) {
  renderer->SetCacheLifetime(5, 0);
  TextRun kept = LayOut("kept");
  TextRun dropped;
  // Twice the height puts this run in an atlas of its own; in a shared one, keeping the other run
  // would keep this one too.
  ASSERT_TRUE(renderer->LayOutText("gone", {kHeight * 2, Color{}, kNoOutline, 0, {}, false}, dropped));
  for (int i = 0; i < 130; ++i) {
    renderer->BeginFrame(kSky);
    // Asked in each frame, this keeps the run's atlas in use while the other goes unused for all
    // 130 frames.
    EXPECT_TRUE(renderer->KeepTextRun(kept));
    renderer->DrawTextRun(kept, {0, 0, 60, 20}, 0, 1, false);
    renderer->EndFrame();
  }
  // False means the quads point into an atlas that is gone, so the run must not be drawn until it
  // has been laid out again.
  EXPECT_FALSE(renderer->KeepTextRun(dropped));
  EXPECT_EQ(renderer->LiveAtlases(), 1u);
  ASSERT_TRUE(renderer->LayOutText("gone", {kHeight * 2, Color{}, kNoOutline, 0, {}, false}, dropped));
  EXPECT_TRUE(renderer->KeepTextRun(dropped));
}

// Letters drawn in one colour and then the atlas grown by new ones: the letters copied into the
// bigger atlas stay white, so a label in another colour still shows its own.
TEST_F(GlyphRunTest, LettersKeepTheirWhiteWhenTheAtlasGrows) {
  TextRun dark;
  ASSERT_TRUE(renderer->LayOutText("8", {kHeight, kInk, kNoOutline, 0, {}, false}, dark));
  renderer->BeginFrame(kSky);
  // The dark draw has to come before the growth: a tint left on the old atlas would be copied
  // along with its letters.
  renderer->DrawTextRun(dark, {0, 0, 40, 60}, 0, 1, false);
  renderer->EndFrame();
  const std::size_t textures = renderer->TexturesMade();
  // Adds printable characters one at a time and stops as soon as a new texture appears.
  for (char c = '!'; c <= '~' && renderer->TexturesMade() == textures; ++c) LayOut(std::string(8, c));
  // Without growth, nothing would have been copied and the check below would prove nothing.
  ASSERT_GT(renderer->TexturesMade(), textures) << "the atlas grew";
  TextRun white;
  ASSERT_TRUE(renderer->LayOutText("8", {kHeight, Color{}, kNoOutline, 0, {}, false}, white));
  renderer->BeginFrame(kSky);
  renderer->DrawTextRun(white, {0, 0, 40, 60}, 0, 1, false);
  renderer->EndFrame();
  const std::vector<Uint32> pixels = Pixels();
  // Starts at the largest possible difference and keeps the pixel closest to white. Neither other
  // colour can pass the limit of 24: the sky is 120 away from white in red, and the ink 224 in
  // green.
  int nearest = 255;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 40; ++x)
      nearest = std::min(nearest, ChannelDifference(pixels[static_cast<std::size_t>(y * renderer->PixelWidth() + x)],
                                                     0xffffff));
  EXPECT_LT(nearest, 24) << "the white 8 is drawn white";
}

TEST_F(GlyphRunTest, WholeRunsAreOneTexture) {
  TextRun run;
  ASSERT_TRUE(renderer->LayOutText("fading", {kHeight, Color{}, kInk, 3, {}, true}, run));
  ASSERT_EQ(run.quads.size(), 1u);
  // A negative number marks the source a run does not use: this one has a texture and no atlas,
  // and so none is made.
  EXPECT_GE(run.texture, 0);
  EXPECT_LT(run.atlas, 0);
  EXPECT_TRUE(renderer->KeepTextRun(run));
  EXPECT_EQ(renderer->LiveAtlases(), 0u);
}

// The recorded geometry shows where the quads went: turned about the box centre and mirrored.
TEST_F(GlyphRunTest, RunsTurnAndMirrorAboutTheirCentre) {
  const TextRun run = LayOut("Lo");
  DrawRecording recording;
  renderer->SetRecording(&recording);
  struct Case {
    float degrees;
    bool flip;
  };
  // The box has the run's own size, so the quads are turned and mirrored but not scaled.
  const PixelRect box{100, 20, static_cast<float>(run.width), static_cast<float>(run.height)};
  for (const Case c : {Case{0, false}, Case{90, false}, Case{0, true}}) {
    SCOPED_TRACE(c.degrees);
    renderer->BeginFrame(kSky);
    renderer->DrawTextRun(run, box, c.degrees, 0.5f, c.flip);
    renderer->EndFrame();
    // The sky is not listed as a command, so the whole run must be the single entry, whatever its
    // number of letters.
    ASSERT_EQ(recording.commands.size(), 1u);
    const DrawRecording::Command& command = recording.commands[0];
    EXPECT_EQ(command.kind, DrawRecording::Kind::Geometry);
    EXPECT_NE(command.texture, nullptr);
    ASSERT_EQ(command.vertexCount, static_cast<int>(run.quads.size() * 4));
    // Start beyond any real coordinate, so the first vertex replaces all four.
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (int i = 0; i < command.vertexCount; ++i) {
      const SDL_Vertex& v = recording.vertices[static_cast<std::size_t>(command.firstVertex + i)];
      left = std::min(left, v.position.x);
      right = std::max(right, v.position.x);
      top = std::min(top, v.position.y);
      bottom = std::max(bottom, v.position.y);
      // An opacity of 0.5 is 127.5 out of 255; the tolerance accepts rounding either way.
      EXPECT_NEAR(v.color.a, 128, 1);
    }
    const float cx = box.x + box.w / 2;
    const float cy = box.y + box.h / 2;
    // The first quad is the L: left of centre, right of it when mirrored, above it turned 90°.
    const SDL_Vertex& l = recording.vertices[static_cast<std::size_t>(command.firstVertex)];
    if (c.degrees == 90) {
      // On its side, the run is as wide as it was tall, plus a clear pixel at each end.
      EXPECT_LE(right - left, box.h + 2);
      // With y growing downwards, a clockwise quarter turn takes a point 30 px left of the centre
      // to 30 px above it.
      EXPECT_LT(l.position.y, cy);
    } else {
      EXPECT_LE(bottom - top, box.h + 2);
      // Compares two truths: the L must be left of centre when not mirrored, and must not be when
      // it is.
      EXPECT_EQ(l.position.x < cx, !c.flip);
    }
  }
  // The renderer outlives this local recording, so it must let go of the pointer first.
  renderer->SetRecording(nullptr);
}

TEST_F(GlyphRunTest, RecordsEveryCallInOrder) {
  DrawRecording recording;
  renderer->SetRecording(&recording);
  // Made before the frame and not drawn yet, so it adds no command to the three counted below.
  const TextureHandle dot = renderer->Picture("shape:circle", 16, 16, 0);
  renderer->BeginFrame(kSky);
  const PixelRect clip{0, 0, 10, 10};
  renderer->DrawTexture(dot, {1, 2, 16, 16}, 30, Color{1, 0, 0, 1}, true, &clip);
  renderer->DrawLine(0, 0, 20, 0, 2, kInk);
  renderer->FillRect({5, 5, 4, 4}, kInk);
  renderer->EndFrame();
  ASSERT_EQ(recording.commands.size(), 3u);
  const DrawRecording::Command& copy = recording.commands[0];
  EXPECT_EQ(copy.kind, DrawRecording::Kind::Copy);
  EXPECT_NE(copy.texture, nullptr);
  EXPECT_FLOAT_EQ(copy.dst.x, 1);
  EXPECT_DOUBLE_EQ(copy.angle, 30);
  EXPECT_EQ(copy.flip, SDL_FLIP_HORIZONTAL);
  // Colours go in as 0 to 1 and are recorded as 0 to 255.
  EXPECT_EQ(copy.color.r, 255);
  EXPECT_EQ(copy.color.g, 0);
  EXPECT_TRUE(copy.clipped);
  EXPECT_EQ(copy.clip.w, 10);
  EXPECT_EQ(recording.commands[1].kind, DrawRecording::Kind::Geometry);
  // A line is recorded as a quad: four corners, and six indices for its two triangles.
  EXPECT_EQ(recording.commands[1].vertexCount, 4);
  EXPECT_EQ(recording.commands[1].indexCount, 6);
  EXPECT_EQ(recording.commands[2].kind, DrawRecording::Kind::Fill);
  EXPECT_EQ(recording.area.w, renderer->PixelWidth());
  renderer->BeginFrame(kSky);  // each frame starts a new list
  renderer->EndFrame();
  EXPECT_TRUE(recording.commands.empty());
  renderer->SetRecording(nullptr);
}

}  // namespace
}  // namespace updraft
