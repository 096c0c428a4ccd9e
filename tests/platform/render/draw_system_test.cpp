#include "platform/render/draw_system.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/scene.hpp"
#include "platform/core/services.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/line.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/text_label.hpp"

namespace updraft {
namespace {

// Remembers every call; texture handles index `made`, and each text texture is 10 px wide
// per character and exactly as high as asked.
class RecordingRenderer : public Renderer {
 public:
  struct Made {
    std::string name;
    bool isText = false;
    int w = 0;
    int h = 0;
  };
  struct Drawn {
    std::string name;
    PixelRect dst;
    float rotation = 0;
    Color tint;
    bool flipX = false;
    bool clipped = false;
    PixelRect clip;
  };

  int PixelWidth() const override { return width; }
  int PixelHeight() const override { return height; }
  void BeginFrame(Color c) override {
    ++begun;
    clear = c;
    drawn.clear();
    lines.clear();
    log.clear();
    log.push_back("begin");
  }
  TextureHandle Picture(std::string_view name, int w, int h, float) override {
    for (std::size_t i = 0; skipping && i < made.size(); ++i)
      if (!made[i].isText && made[i].name == name && made[i].w == w && made[i].h == h)
        return static_cast<TextureHandle>(i);
    made.push_back({std::string(name), false, w, h});
    return static_cast<TextureHandle>(made.size() - 1);
  }
  TextureHandle Text(std::string_view text, int pixelHeight, Color, std::string_view, Color, int) override {
    // Ten pixels a character at 104 px high, and in proportion at other heights, as a font is.
    // Cached by text when `skipping`, as a real renderer's are.
    for (std::size_t i = 0; skipping && i < made.size(); ++i)
      if (made[i].isText && made[i].name == text && made[i].h == pixelHeight) return static_cast<TextureHandle>(i);
    const int w = static_cast<int>(std::lround(static_cast<double>(text.size()) * 10 * pixelHeight / 104));
    made.push_back({std::string(text), true, w, pixelHeight});
    return static_cast<TextureHandle>(made.size() - 1);
  }
  bool LayOutText(std::string_view text, const TextStyle& style, TextRun& run) override {
    wholeAsked.push_back(style.whole);
    return Renderer::LayOutText(text, style, run);
  }
  void TextureSize(TextureHandle t, int& w, int& h) const override {
    w = made[static_cast<std::size_t>(t)].w;
    h = made[static_cast<std::size_t>(t)].h;
  }
  bool Touch(TextureHandle t) override { return t >= 0 && t < static_cast<TextureHandle>(made.size()); }
  void DrawTexture(TextureHandle t, const PixelRect& dst, float rotation, Color tint, bool flipX,
                   const PixelRect* clip) override {
    Drawn d{made[static_cast<std::size_t>(t)].name, dst, rotation, tint, flipX, clip != nullptr, {}};
    if (clip) d.clip = *clip;
    drawn.push_back(d);
    log.push_back(d.name);
  }
  void DrawLine(float x1, float y1, float x2, float y2, float w, Color) override {
    lines.push_back({x1, y1, x2, y2, w});
    log.push_back("line");
  }
  void FillRect(const PixelRect&, Color) override { log.push_back("fill"); }
  void EndFrame() override { log.push_back("end"); }
  bool SavePng(const std::string&, std::string&) override { return false; }
  bool RedrawNeeded() const override { return !skipping; }
  void FrameSkipped() override { ++skipped; }
  std::uint64_t ContentVersion() const override { return content; }

  int CountMade(bool text) const {
    int n = 0;
    for (const Made& m : made) n += m.isText == text;
    return n;
  }

  int width = 1000;
  int height = 2000;
  Color clear;
  std::vector<Made> made;
  std::vector<Drawn> drawn;
  std::vector<std::vector<float>> lines;
  std::vector<std::string> log;
  std::vector<bool> wholeAsked;  // per layout: was one whole texture wanted
  bool skipping = false;  // frames that show nothing new may be skipped
  int begun = 0;
  int skipped = 0;
  std::uint64_t content = 0;
};

// A 1000 x 2000 px game area looking at (10, 20) with 5 units above and below: 200 px a unit,
// so world (10, 20) is pixel (500, 1000) and world (11, 21) is pixel (700, 800).
class DrawSystemTest : public ::testing::Test {
 protected:
  DrawSystemTest() {
    SceneObject& eye = scene.CreateObject("camera");
    eye.SetPosition({10, 20, -10});
    camera = &eye.Add<Camera>();
    camera->orthographicSize = 5;
    camera->background = Color::Rgb(0x102030);
  }

  Sprite& AddSprite(const std::string& picture, Vec3 at, Vec2 size = {1, 1}, int layer = 0, int order = 0) {
    SceneObject& o = scene.CreateObject(picture);
    o.SetPosition(at);
    return o.Add<Sprite>(picture, size, Color{}, layer, order);
  }

  void Draw() { scene.Drawing().Draw(renderer); }

  std::vector<std::string> DrawnNames() const {
    std::vector<std::string> names;
    for (const auto& d : renderer.drawn) names.push_back(d.name);
    return names;
  }

  Services services;
  Scene scene{services};
  Camera* camera = nullptr;
  RecordingRenderer renderer;
};

TEST_F(DrawSystemTest, SortsByLayerThenOrderThenSceneOrder) {
  AddSprite("late-layer", {10, 20, 0}, {1, 1}, 2, -5);
  AddSprite("b-first-added", {10, 20, 0}, {1, 1}, 1, 3);
  AddSprite("a", {10, 20, 0}, {1, 1}, 1, 0);
  AddSprite("b-second-added", {10, 20, 0}, {1, 1}, 1, 3);
  AddSprite("back", {10, 20, 0}, {1, 1}, -1, 100);
  SceneObject& text = scene.CreateObject("label");
  text.SetPosition({10, 20, 0});
  text.Add<TextLabel>("label", 0.5f, Color{}, TextAlign::Centre, 1, 1);
  AddSprite("b-third-added", {10, 20, 0}, {1, 1}, 1, 3);

  Draw();
  const std::vector<std::string> expected{"back", "a", "label", "b-first-added", "b-second-added", "b-third-added",
                                          "late-layer"};
  EXPECT_EQ(DrawnNames(), expected);
  Draw();  // the reused list gives the same order every frame
  EXPECT_EQ(DrawnNames(), expected);
}

TEST_F(DrawSystemTest, LinesSortWithSpritesAndOverlaysComeLast) {
  struct Banner : DrawSystem::Overlay {
    void DrawOverlay(Renderer& r) override { r.FillRect({0, 0, 10, 10}, Color{}); }
  } banner;
  scene.Drawing().AddOverlay(banner);
  AddSprite("front", {10, 20, 0}, {1, 1}, 5);
  SceneObject& beam = scene.CreateObject("beam");
  Line& line = beam.Add<Line>();
  line.from = {10, 20, 0};
  line.to = {11, 21, 0};
  line.width = 0.1f;
  line.sortingLayer = 3;
  AddSprite("back", {10, 20, 0}, {1, 1}, 0);

  Draw();
  EXPECT_EQ(renderer.log, (std::vector<std::string>{"begin", "back", "line", "front", "fill", "end"}));
  ASSERT_EQ(renderer.lines.size(), 1u);
  EXPECT_EQ(renderer.lines[0], (std::vector<float>{500, 1000, 700, 800, 20}));
}

TEST_F(DrawSystemTest, ClearsWithTheCameraBackground) {
  Draw();
  EXPECT_EQ(renderer.clear, Color::Rgb(0x102030));
}

TEST_F(DrawSystemTest, MapsWorldToPixelsThroughTheCamera) {
  Sprite& s = AddSprite("box", {11, 21, 0}, {1, 0.5f});
  s.Object().SetLocalScale({2, 1, 1});
  s.color = Color{1, 0, 0, 0.5f};

  Draw();
  ASSERT_EQ(renderer.drawn.size(), 1u);
  const auto& d = renderer.drawn[0];
  EXPECT_FLOAT_EQ(d.dst.x, 500);  // 400 px wide around x 700
  EXPECT_FLOAT_EQ(d.dst.y, 750);  // 100 px high around y 800
  EXPECT_FLOAT_EQ(d.dst.w, 400);
  EXPECT_FLOAT_EQ(d.dst.h, 100);
  EXPECT_EQ(d.tint, (Color{1, 0, 0, 0.5f}));
  EXPECT_FALSE(d.flipX);
  EXPECT_FALSE(d.clipped);
}

TEST_F(DrawSystemTest, FollowsTheCameraAndItsSize) {
  AddSprite("box", {10, 20, 0});
  camera->Object().SetPosition({9, 20, 0});
  camera->orthographicSize = 10;  // 100 px a unit
  Draw();
  ASSERT_EQ(renderer.drawn.size(), 1u);
  EXPECT_FLOAT_EQ(renderer.drawn[0].dst.x, 550);
  EXPECT_FLOAT_EQ(renderer.drawn[0].dst.y, 950);
  EXPECT_FLOAT_EQ(renderer.drawn[0].dst.w, 100);
}

TEST_F(DrawSystemTest, RotationAndMirrors) {
  struct Case {
    float degrees;
    Vec3 scale;
    bool flipX;
    float wantRotation;
    bool wantFlip;
  };
  const Case cases[] = {
      {30, {1, 1, 1}, false, -30, false},     // counter-clockwise in the world, y up
      {30, {-1, 1, 1}, false, -30, true},     // negative x scale mirrors
      {0, {1, 1, 1}, true, 0, true},          // so does flipX
      {0, {-1, 1, 1}, true, 0, false},        // and both cancel
      {10, {1, -1, 1}, false, -190, true},    // a y mirror is an x mirror turned half way
      {10, {-1, -1, 1}, false, -190, false},  // both mirrors: half a turn
  };
  for (const Case& c : cases) {
    Sprite& s = AddSprite("box", {10, 20, 0});
    s.Object().SetRotation(c.degrees);
    s.Object().SetLocalScale(c.scale);
    s.flipX = c.flipX;
    Draw();
    ASSERT_EQ(renderer.drawn.size(), 1u);
    EXPECT_FLOAT_EQ(renderer.drawn[0].rotation, c.wantRotation) << c.degrees;
    EXPECT_EQ(renderer.drawn[0].flipX, c.wantFlip) << c.degrees << " " << c.scale.x << " " << c.scale.y;
    EXPECT_FLOAT_EQ(renderer.drawn[0].dst.w, 200);
    s.enabled = false;
  }
}

TEST_F(DrawSystemTest, ChildrenDrawAtTheirWorldTransform) {
  SceneObject& parent = scene.CreateObject("parent");
  parent.SetPosition({10, 20, 0});
  parent.SetRotation(90);
  parent.SetLocalScale({-2, 2, 1});
  SceneObject& child = scene.CreateObject("child", &parent);
  child.SetLocalPosition({0.5f, 0, 0});  // scaled to -1, turned a quarter: one unit down
  child.Add<Sprite>("child", Vec2{1, 1});

  Draw();
  ASSERT_EQ(renderer.drawn.size(), 1u);
  const auto& d = renderer.drawn[0];
  EXPECT_NEAR(d.dst.x + d.dst.w / 2, 500, 1e-3);
  EXPECT_NEAR(d.dst.y + d.dst.h / 2, 1200, 1e-3);
  EXPECT_FLOAT_EQ(d.dst.w, 400);
  EXPECT_FLOAT_EQ(d.rotation, -90);
  EXPECT_TRUE(d.flipX);
}

TEST_F(DrawSystemTest, CullsWhatIsEntirelyOutsideTheView) {
  // The view spans x 7.5..12.5 and y 15..25.
  struct Case {
    Vec3 at;
    float degrees;
    bool drawn;
  };
  const Case cases[] = {
      {{10, 20, 0}, 0, true},
      {{13.0f, 20, 0}, 0, true},    // overlaps the right edge by half a unit
      {{13.01f, 20, 0}, 0, false},  // just past the right edge
      {{7.0f, 20, 0}, 0, true},
      {{6.9f, 20, 0}, 0, false},
      {{10, 25.49f, 0}, 0, true},
      {{10, 25.51f, 0}, 0, false},
      {{10, 14.4f, 0}, 0, false},
      {{13.1f, 20, 0}, 45, true},  // turned, its corner still reaches in
  };
  for (const Case& c : cases) {
    Sprite& s = AddSprite("box", c.at);
    s.Object().SetRotation(c.degrees);
    Draw();
    EXPECT_EQ(renderer.drawn.size(), c.drawn ? 1u : 0u) << c.at.x << "," << c.at.y;
    s.Object().SetActive(false);
  }
}

TEST_F(DrawSystemTest, SkipsInactiveDisabledAndInvisible) {
  Sprite& inactive = AddSprite("inactive", {10, 20, 0});
  inactive.Object().SetActive(false);
  Sprite& disabled = AddSprite("disabled", {10, 20, 0});
  disabled.enabled = false;
  Sprite& clear = AddSprite("clear", {10, 20, 0});
  clear.color.a = 0;
  SceneObject& parent = scene.CreateObject("hidden parent", nullptr, false);
  SceneObject& child = scene.CreateObject("child", &parent);
  child.Add<Sprite>("under inactive parent", Vec2{1, 1});
  AddSprite("shown", {10, 20, 0});

  Draw();
  EXPECT_EQ(DrawnNames(), std::vector<std::string>{"shown"});
}

TEST_F(DrawSystemTest, AnimationFramesPickThePicture) {
  Sprite& s = AddSprite("idle", {10, 20, 0});
  s.frames = {"run0", "run1"};
  s.frame = 1;
  Draw();
  EXPECT_EQ(DrawnNames(), std::vector<std::string>{"run1"});
  s.frame = 7;  // out of range falls back to the picture
  Draw();
  EXPECT_EQ(DrawnNames(), std::vector<std::string>{"idle"});
}

TEST_F(DrawSystemTest, MaskClipsToItsWorldRectangle) {
  Sprite& s = AddSprite("bar", {10, 20, 0}, {4, 1});
  s.masked = true;
  s.maskCentre = {9.5f, 20};
  s.maskSize = {1, 2};
  Draw();
  ASSERT_EQ(renderer.drawn.size(), 1u);
  const auto& d = renderer.drawn[0];
  ASSERT_TRUE(d.clipped);
  EXPECT_FLOAT_EQ(d.clip.x, 300);
  EXPECT_FLOAT_EQ(d.clip.y, 800);
  EXPECT_FLOAT_EQ(d.clip.w, 200);
  EXPECT_FLOAT_EQ(d.clip.h, 400);

  s.maskCentre = {100, 20};  // the mask is off screen: nothing of the sprite shows
  Draw();
  EXPECT_TRUE(renderer.drawn.empty());
}

TEST_F(DrawSystemTest, RasterSizesComeInStableBuckets) {
  struct Case {
    float pixels;
    int bucket;
  };
  const Case cases[] = {{0, 0}, {0.2f, 8}, {8, 8}, {8.01f, 16}, {200, 200}, {201, 208}, {256, 256}, {257, 288},
                        {300, 328}, {1000, 1000}, {1001, 1128}};
  for (const Case& c : cases) EXPECT_EQ(DrawSystem::PixelBucket(c.pixels), c.bucket) << c.pixels;

  // A sprite popping in from nothing to full size asks for a handful of textures, not one a frame.
  Sprite& s = AddSprite("pop", {10, 20, 0}, {1, 1});
  for (int i = 1; i <= 100; ++i) {
    const float k = static_cast<float>(i) / 100.0f;
    s.Object().SetLocalScale({k, k, 1});
    Draw();
  }
  EXPECT_EQ(renderer.CountMade(false), 25);  // 8, 16, ... 200 px
}

TEST_F(DrawSystemTest, ASoftSpriteIsMadeFromFewerTexelsAndDrawnAtItsFullSize) {
  struct Case {
    float density;
    int texels;  // asked of the renderer for a 2 x 1 unit sprite (400 x 200 px)
  };
  // Out of range, a density draws at full sharpness rather than at none or beyond it.
  const Case cases[] = {{1, 424}, {0.5f, 200}, {0.25f, 104}, {0, 424}, {-1, 424}, {2, 424}, {NAN, 424}};
  for (const Case& c : cases) {
    renderer.made.clear();
    Sprite& s = AddSprite("sky", {10, 20, 0}, {2, 1});
    s.texelsPerPixel = c.density;
    Draw();
    ASSERT_EQ(renderer.made.size(), 1u) << c.density;
    EXPECT_EQ(renderer.made[0].w, c.texels) << c.density;
    ASSERT_EQ(renderer.drawn.size(), 1u) << c.density;
    EXPECT_FLOAT_EQ(renderer.drawn[0].dst.w, 400) << c.density;
    EXPECT_FLOAT_EQ(renderer.drawn[0].dst.h, 200) << c.density;
    s.Object().SetActive(false);
  }
}

TEST_F(DrawSystemTest, UnchangedSpritesDoNotAskForTexturesAgain) {
  AddSprite("still", {10, 20, 0});
  for (int i = 0; i < 5; ++i) Draw();
  EXPECT_EQ(renderer.CountMade(false), 1);
  EXPECT_EQ(renderer.drawn.size(), 1u);
}

class TextLabelDrawTest : public DrawSystemTest {
 protected:
  TextLabel& AddLabel(std::string text, float height, TextAlign align = TextAlign::Centre) {
    SceneObject& o = scene.CreateObject("label");
    o.SetPosition({10, 20, 0});
    return o.Add<TextLabel>(std::move(text), height, Color{}, align);
  }
};

TEST_F(TextLabelDrawTest, RemakesItsTextureOnlyWhenTheTextChanges) {
  TextLabel& score = AddLabel("12", 0.5f);
  for (int i = 0; i < 3; ++i) {
    score.SetText("12");  // a score label set every frame to the same value
    Draw();
  }
  EXPECT_EQ(renderer.CountMade(true), 1);

  score.SetText("13");
  Draw();
  Draw();
  EXPECT_EQ(renderer.CountMade(true), 2);
  EXPECT_EQ(renderer.made.back().name, "13");

  score.color.a = 0.25f;  // fading changes the tint only
  Draw();
  EXPECT_EQ(renderer.CountMade(true), 2);
  EXPECT_FLOAT_EQ(renderer.drawn[0].tint.a, 0.25f);

  score.text = "14";  // even written straight into the field
  Draw();
  EXPECT_EQ(renderer.CountMade(true), 3);
}

TEST_F(TextLabelDrawTest, SetTextLeavesEqualTextAlone) {
  TextLabel& label = AddLabel("a fairly long label text that is not short", 0.5f);
  const char* before = label.Text().data();
  label.SetText("a fairly long label text that is not short");
  EXPECT_EQ(label.Text().data(), before);
  label.SetText("x");
  EXPECT_EQ(label.Text(), "x");
}

TEST_F(TextLabelDrawTest, AlignsOnItsAnchor) {
  struct Case {
    TextAlign align;
    float left;
  };
  // "abcd" is made 40 x 104 px (the 100 px asked for, bucketed) and drawn 100 px high.
  const float w = 40.0f * 100.0f / 104.0f;
  const Case cases[] = {{TextAlign::Left, 500}, {TextAlign::Centre, 500 - w / 2}, {TextAlign::Right, 500 - w}};
  for (const Case& c : cases) {
    TextLabel& label = AddLabel("abcd", 0.5f, c.align);
    Draw();
    ASSERT_EQ(renderer.drawn.size(), 1u);
    EXPECT_NEAR(renderer.drawn[0].dst.x, c.left, 1e-3);
    EXPECT_NEAR(renderer.drawn[0].dst.y, 950, 1e-3);
    EXPECT_NEAR(renderer.drawn[0].dst.h, 100, 1e-3);
    label.enabled = false;
  }
}

// A long number shrinks whole into its place and keeps its anchor; a short one is left alone. The
// long one is laid out again at the height it fits rather than drawn small, so its outline keeps
// its weight against its fill.
TEST_F(TextLabelDrawTest, ATextWiderThanItsPlaceShrinksWholeAndKeepsItsAnchor) {
  struct Case {
    const char* text;
    TextAlign align;
    bool shrinks;
    float anchorX;  // the left edge, or the right edge when right-aligned
  };
  const Case cases[] = {{"12345678", TextAlign::Left, true, 500},
                        {"12345678", TextAlign::Right, true, 500},
                        {"1", TextAlign::Left, false, 500}};
  for (const Case& c : cases) {
    TextLabel& label = AddLabel(c.text, 0.5f, c.align);
    label.maxWidth = 0.2f;  // 40 px
    Draw();
    ASSERT_EQ(renderer.drawn.size(), 1u);
    const PixelRect& d = renderer.drawn[0].dst;
    const RecordingRenderer::Made& laid = renderer.made.back();
    if (c.shrinks) {
      EXPECT_LE(d.w, 40 + 1e-3) << c.text;
      EXPECT_GT(d.w, 36) << c.text << ": the fit uses its place";
      EXPECT_LT(laid.h, 64) << c.text << ": laid out at the height it fits";
    } else {
      EXPECT_NEAR(d.h, 100, 1e-3) << c.text;
      EXPECT_EQ(laid.h, 104) << c.text;
    }
    EXPECT_NEAR(d.w / d.h, static_cast<float>(laid.w) / static_cast<float>(laid.h), 1e-3) << "shrinks whole";
    EXPECT_NEAR(c.align == TextAlign::Right ? d.x + d.w : d.x, c.anchorX, 1e-3) << c.text;
    EXPECT_NEAR(d.y + d.h / 2, 1000, 1e-3) << "stays centred on its line";
    label.enabled = false;
  }
}

TEST_F(TextLabelDrawTest, TurnedLeftAlignedTextHangsFromItsAnchor) {
  TextLabel& label = AddLabel("abcd", 0.5f, TextAlign::Left);
  label.Object().SetRotation(90);  // reads upward
  Draw();
  ASSERT_EQ(renderer.drawn.size(), 1u);
  const auto& d = renderer.drawn[0];
  EXPECT_NEAR(d.dst.x + d.dst.w / 2, 500, 1e-3);
  EXPECT_NEAR(d.dst.y + d.dst.h / 2, 1000 - 40.0f * 100.0f / 104.0f / 2, 1e-3);
  EXPECT_FLOAT_EQ(d.rotation, -90);
}

TEST_F(TextLabelDrawTest, NeverDrawsTextUnderTwelvePixels) {
  AddLabel("tiny", 0.01f);  // 2 px at this zoom
  Draw();
  ASSERT_EQ(renderer.drawn.size(), 1u);
  EXPECT_NEAR(renderer.drawn[0].dst.h, 12, 1e-3);
  EXPECT_GE(renderer.made.back().h, 12);
}

TEST_F(TextLabelDrawTest, EmptyTextDrawsNothing) {
  AddLabel("", 0.5f);
  Draw();
  EXPECT_TRUE(renderer.drawn.empty());
  EXPECT_EQ(renderer.CountMade(true), 0);
}

// Glyphs would let each outline show through the fill while it fades: an outlined label that is
// not fully opaque asks for one whole texture, and goes back to glyphs once opaque again.
TEST_F(TextLabelDrawTest, OutlinedLabelsFadeAsOneWholeTexture) {
  struct Case {
    float outlineAlpha;
    float alpha;
    bool whole;
  };
  const Case cases[] = {{1, 1, false}, {1, 0.5f, true}, {0, 0.5f, false}, {1, 1, false}};
  TextLabel& label = AddLabel("3", 0.5f);
  for (const Case& c : cases) {
    label.outline = Color{0, 0, 0, c.outlineAlpha};
    label.color.a = c.alpha;
    renderer.wholeAsked.clear();
    Draw();
    ASSERT_EQ(renderer.wholeAsked.size(), 1u);
    EXPECT_EQ(renderer.wholeAsked[0], c.whole);
    ASSERT_EQ(renderer.drawn.size(), 1u);
    EXPECT_FLOAT_EQ(renderer.drawn[0].tint.a, c.alpha);
  }
}

// A label growing through many heights would make a glyph atlas for each: it is drawn whole
// while it grows, and from glyphs again once its height has held for half a second.
TEST_F(TextLabelDrawTest, AGrowingLabelIsDrawnWholeUntilItsHeightHolds) {
  TextLabel& label = AddLabel("go!", 0.5f);
  Draw();
  ASSERT_EQ(renderer.wholeAsked.size(), 1u);
  EXPECT_FALSE(renderer.wholeAsked[0]) << "a label shown at one height starts on glyphs";
  renderer.wholeAsked.clear();
  for (int frame = 1; frame <= 10; ++frame) {
    label.Object().SetLocalScale({1.0f + 0.2f * frame, 1.0f + 0.2f * frame});
    Draw();
  }
  ASSERT_GE(renderer.wholeAsked.size(), 5u) << "new heights are laid out";
  for (bool whole : renderer.wholeAsked) EXPECT_TRUE(whole);
  renderer.wholeAsked.clear();
  for (int frame = 0; frame < 40; ++frame) Draw();
  ASSERT_FALSE(renderer.wholeAsked.empty());
  EXPECT_FALSE(renderer.wholeAsked.back()) << "held still, it goes back to glyphs";
}

}  // namespace
}  // namespace updraft

namespace updraft {
namespace {

// What changes between two frames, and whether the second must then be drawn.
struct Change {
  const char* name;
  bool redraws;
  void (*apply)(Sprite& sprite, Line& line, RecordingRenderer& renderer);
};

class FrameSkip : public DrawSystemTest, public ::testing::WithParamInterface<Change> {
 public:
  static inline TextLabel* label = nullptr;
};

TEST_P(FrameSkip, AFrameIsDrawnOnlyWhenItWouldShowSomethingNew) {
  Sprite& sprite = AddSprite("s", {10, 20, 0});
  SceneObject& text = scene.CreateObject("line");
  Line& line = text.Add<Line>();
  line.from = {10, 21, 0};
  line.to = {11, 21, 0};
  SceneObject& words = scene.CreateObject("label");
  words.SetPosition({10, 19, 0});
  label = &words.Add<TextLabel>("12", 0.5f, Color{}, TextAlign::Centre, 1, 1);
  renderer.skipping = true;
  Draw();
  Draw();

  ASSERT_EQ(renderer.begun, 1) << "the same frame twice";
  ASSERT_EQ(renderer.skipped, 1);
  GetParam().apply(sprite, line, renderer);
  Draw();
  EXPECT_EQ(renderer.begun, GetParam().redraws ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FrameSkip,
    ::testing::Values(
        Change{"Nothing", false, [](Sprite&, Line&, RecordingRenderer&) {}},
        Change{"SpriteMoves", true, [](Sprite& s, Line&, RecordingRenderer&) { s.Object().SetPosition({10.01f, 20, 0}); }},
        Change{"SpriteFades", true, [](Sprite& s, Line&, RecordingRenderer&) { s.color.a = 0.5f; }},
        Change{"SpriteTurns", true, [](Sprite& s, Line&, RecordingRenderer&) { s.Object().SetLocalRotation(1); }},
        Change{"SpriteGoes", true, [](Sprite& s, Line&, RecordingRenderer&) { s.Object().SetActive(false); }},
        Change{"LineMoves", true, [](Sprite&, Line& l, RecordingRenderer&) { l.to = {11, 21.5f, 0}; }},
        Change{"TextChanges", true, [](Sprite&, Line&, RecordingRenderer&) { FrameSkip::label->SetText("13"); }},
        Change{"TexturesChange", true, [](Sprite&, Line&, RecordingRenderer& r) { ++r.content; }},
        Change{"AreaResized", true, [](Sprite&, Line&, RecordingRenderer& r) { r.width = 900; }},
        Change{"RedrawAsked", true, [](Sprite&, Line&, RecordingRenderer& r) { r.skipping = false; }}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

// A frame drawn without being compared (a capture, say) leaves nothing to compare the next with.
TEST_F(DrawSystemTest, AFrameDrawnUncomparedIsNeverSkippedAfter) {
  Sprite& sprite = AddSprite("s", {10, 20, 0});
  renderer.skipping = true;
  Draw();
  renderer.skipping = false;
  sprite.Object().SetPosition({11, 20, 0});
  Draw();
  renderer.skipping = true;
  sprite.Object().SetPosition({10, 20, 0});
  Draw();
  EXPECT_EQ(renderer.begun, 3) << "the screen shows the moved sprite, not the first frame";
}

}  // namespace
}  // namespace updraft
