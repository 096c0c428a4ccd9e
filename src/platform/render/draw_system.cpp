#include "platform/render/draw_system.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/scene.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/line.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/text_label.hpp"

namespace updraft {

namespace {

constexpr float kMinTextPixels = 12;
// Frames a label's height must hold before its letters come from a glyph atlas again.
constexpr int kResizeSettleFrames = 30;
constexpr float kDefaultOrthographicSize = 5;

struct PixelPoint {
  float x;
  float y;
};

// Half the width and height of the screen-aligned box around a rectangle turned by `degrees`.
PixelPoint TurnedHalfExtents(float w, float h, float degrees) {
  const float c = std::fabs(std::cos(degrees * kDegToRad));
  const float s = std::fabs(std::sin(degrees * kDegToRad));
  return {0.5f * (w * c + h * s), 0.5f * (w * s + h * c)};
}

}  // namespace

struct DrawSystem::Item {
  int sortingLayer;
  int order;
  std::uint32_t sceneOrder;
  Kind kind;
  Component* component;

  bool operator<(const Item& o) const {
    if (sortingLayer != o.sortingLayer) return sortingLayer < o.sortingLayer;
    if (order != o.order) return order < o.order;
    return sceneOrder < o.sceneOrder;
  }
};

// World to output pixels: the camera's object is the view centre, y turns downward.
struct DrawSystem::View {
  float centreX = 0;
  float centreY = 0;
  float pixelsPerUnit = 1;
  float width = 0;
  float height = 0;

  PixelPoint ToPixel(Vec3 world) const {
    return {width * 0.5f + (world.x - centreX) * pixelsPerUnit, height * 0.5f - (world.y - centreY) * pixelsPerUnit};
  }
  bool IsOutside(PixelPoint centre, PixelPoint halfExtents) const {
    return centre.x + halfExtents.x < 0 || centre.x - halfExtents.x > width || centre.y + halfExtents.y < 0 ||
           centre.y - halfExtents.y > height;
  }
};

DrawSystem::DrawSystem(Scene& owner) : scene(owner) {}
DrawSystem::~DrawSystem() = default;

void DrawSystem::Add(Sprite& sprite) { registered.push_back({Kind::Sprite, &sprite}); }
void DrawSystem::Add(TextLabel& label) { registered.push_back({Kind::Label, &label}); }
void DrawSystem::Add(Line& line) { registered.push_back({Kind::Line, &line}); }

int DrawSystem::PixelBucket(float pixels) {
  if (!(pixels > 0)) return 0;
  constexpr int kStep = 8;
  constexpr int kLinearUpTo = 256;
  const int wanted = static_cast<int>(std::ceil(pixels));
  const auto roundUp = [](int v) { return (v + kStep - 1) / kStep * kStep; };
  if (wanted <= kLinearUpTo) return roundUp(wanted);
  // Bigger pictures step by an eighth: fine enough to look sharp, few enough to cache.
  int bucket = kLinearUpTo;
  while (bucket < wanted) bucket = roundUp(bucket + bucket / 8);
  return bucket;
}

DrawSystem::View DrawSystem::MakeView(const Renderer& renderer) const {
  View view;
  view.width = static_cast<float>(renderer.PixelWidth());
  view.height = static_cast<float>(renderer.PixelHeight());
  float halfHeight = kDefaultOrthographicSize;
  if (const Camera* camera = scene.mainCamera) {
    const Vec3 centre = camera->Object().Position();
    view.centreX = centre.x;
    view.centreY = centre.y;
    halfHeight = camera->orthographicSize;
  }
  assert(halfHeight > 0 && "the camera's orthographicSize must be positive");
  view.pixelsPerUnit = view.height / (2.0f * halfHeight);
  return view;
}

void DrawSystem::Gather() {
  items.clear();
  items.reserve(registered.size());  // grows only when components were added since last frame
  for (std::uint32_t i = 0; i < registered.size(); ++i) {
    const Registered& r = registered[i];
    if (!r.component->IsActiveAndEnabled()) continue;
    int layer = 0;
    int order = 0;
    switch (r.kind) {
      case Kind::Sprite: {
        const auto& s = static_cast<const Sprite&>(*r.component);
        layer = s.sortingLayer;
        order = s.order;
        break;
      }
      case Kind::Label: {
        const auto& l = static_cast<const TextLabel&>(*r.component);
        layer = l.sortingLayer;
        order = l.order;
        break;
      }
      case Kind::Line: {
        const auto& l = static_cast<const Line&>(*r.component);
        layer = l.sortingLayer;
        order = l.order;
        break;
      }
    }
    items.push_back({layer, order, i, r.kind, r.component});
  }
  // The scene order is part of the key, so an in-place sort is as good as a stable one and
  // needs no scratch buffer.
  std::sort(items.begin(), items.end());
}

void DrawSystem::Draw(Renderer& renderer) {
  if (renderer.RedrawNeeded()) {
    signature.Forget();
  } else if (Unchanged(renderer)) {
    renderer.FrameSkipped();
    return;
  }
  Walk(renderer);
}

// The same walk written down: it looks up what a draw would, so what it leaves behind in the
// sprites and labels is what the draw itself would leave.
bool DrawSystem::Unchanged(Renderer& renderer) {
  signature.Begin(renderer);
  Walk(signature);
  return signature.SameAsLast();
}

void DrawSystem::Walk(Renderer& renderer) {
  const View view = MakeView(renderer);
  renderer.BeginFrame(scene.mainCamera ? scene.mainCamera->background : Color{0, 0, 0, 1});
  if (view.width > 0 && view.height > 0) {
    Gather();
    for (const Item& item : items) {
      switch (item.kind) {
        case Kind::Sprite:
          DrawSprite(renderer, static_cast<Sprite&>(*item.component), view);
          break;
        case Kind::Label:
          DrawLabel(renderer, static_cast<TextLabel&>(*item.component), view);
          break;
        case Kind::Line:
          DrawLine(renderer, static_cast<Line&>(*item.component), view);
          break;
      }
    }
  }
  for (Overlay* overlay : overlays) overlay->DrawOverlay(renderer);
  renderer.EndFrame();
}

void DrawSystem::DrawSprite(Renderer& renderer, Sprite& sprite, const View& view) {
  if (sprite.color.a <= 0) return;
  const std::string& picture = sprite.CurrentPicture();
  if (picture.empty()) return;
  const SceneObject& object = sprite.Object();
  const Vec2 scale = object.LossyScale();
  const float w = sprite.size.x * std::fabs(scale.x) * view.pixelsPerUnit;
  const float h = sprite.size.y * std::fabs(scale.y) * view.pixelsPerUnit;
  if (!(w > 0 && h > 0)) return;

  // A negative y scale is a mirror in x turned half way round.
  bool flip = sprite.flipX != (scale.x < 0);
  float worldDegrees = object.Rotation();
  if (scale.y < 0) {
    flip = !flip;
    worldDegrees += 180;
  }
  const float screenDegrees = -worldDegrees;  // counter-clockwise with y up is clockwise with y down
  const PixelPoint centre = view.ToPixel(object.Position());
  if (view.IsOutside(centre, TurnedHalfExtents(w, h, screenDegrees))) return;

  PixelRect clip;
  if (sprite.masked) {
    const PixelPoint maskCentre = view.ToPixel({sprite.maskCentre.x, sprite.maskCentre.y, 0});
    const float mw = sprite.maskSize.x * view.pixelsPerUnit;
    const float mh = sprite.maskSize.y * view.pixelsPerUnit;
    if (!(mw > 0 && mh > 0) || view.IsOutside(maskCentre, {mw * 0.5f, mh * 0.5f})) return;
    clip = {maskCentre.x - mw * 0.5f, maskCentre.y - mh * 0.5f, mw, mh};
  }

  const float density = sprite.texelsPerPixel > 0 ? std::min(sprite.texelsPerPixel, 1.0f) : 1.0f;
  const int pixelWidth = PixelBucket(w * density);
  const int pixelHeight = PixelBucket(h * density);
  const float shorter = std::min(sprite.size.x, sprite.size.y);
  const float corner = shorter > 0 ? sprite.corner / shorter : 0.0f;
  Sprite::Drawn& drawn = sprite.drawn;
  const bool same = drawn.renderer == &renderer && drawn.texture >= 0 && drawn.pixelWidth == pixelWidth &&
                    drawn.pixelHeight == pixelHeight && drawn.corner == corner && drawn.picture == picture;
  if (!same || !renderer.Touch(drawn.texture)) {
    drawn.texture = renderer.Picture(picture, pixelWidth, pixelHeight, corner);
    drawn.renderer = &renderer;
    drawn.picture.assign(picture);
    drawn.pixelWidth = pixelWidth;
    drawn.pixelHeight = pixelHeight;
    drawn.corner = corner;
  }
  if (drawn.texture < 0) return;
  const PixelRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
  renderer.DrawTexture(drawn.texture, dst, screenDegrees, sprite.color, flip, sprite.masked ? &clip : nullptr);
}

// Lays the label out at `pixelHeight` unless the last layout still serves; false when there is
// nothing to draw.
bool DrawSystem::LayOutLabel(Renderer& renderer, TextLabel& label, int pixelHeight) {
  const bool outlined = label.outline.a > 0 && label.outlineWidth > 0;
  const int outlinePixels =
      outlined ? std::max(1, static_cast<int>(std::lround(label.outlineWidth / label.height * pixelHeight))) : 0;
  // Fades change only the alpha, never the layout; but an outlined label part way through a fade
  // is one whole texture, or the outline would show through the fill.
  const Color fill = label.color.WithAlpha(1);
  TextLabel::Drawn& drawn = label.drawn;
  // A label growing or shrinking passes through many heights: each would cost a glyph atlas of
  // its own, so it is drawn whole until its height has held for a moment.
  if (drawn.laid && drawn.pixelHeight != pixelHeight) drawn.resizingFrames = kResizeSettleFrames;
  const bool resizing = drawn.resizingFrames > 0;
  if (resizing) --drawn.resizingFrames;
  const bool whole = (outlined && label.color.a < 1) || resizing;

  const bool same = drawn.renderer == &renderer && drawn.laid && drawn.pixelHeight == pixelHeight &&
                    drawn.whole == whole && drawn.color == fill && drawn.outline == label.outline &&
                    drawn.outlinePixels == outlinePixels && drawn.text == label.text && drawn.icon == label.inlineIcon;
  if (!same || !renderer.KeepTextRun(drawn.run)) {
    const TextStyle style{pixelHeight, fill, label.outline, outlinePixels, label.inlineIcon, whole};
    drawn.laid = renderer.LayOutText(label.text, style, drawn.run);
    drawn.renderer = &renderer;
    drawn.whole = whole;
    drawn.text.assign(label.text);
    drawn.icon.assign(label.inlineIcon);
    drawn.pixelHeight = pixelHeight;
    drawn.color = fill;
    drawn.outline = label.outline;
    drawn.outlinePixels = outlinePixels;
  }
  return drawn.laid && !drawn.run.Empty();
}

void DrawSystem::DrawLabel(Renderer& renderer, TextLabel& label, const View& view) {
  if (label.text.empty() || label.color.a <= 0 || !(label.height > 0)) return;
  const SceneObject& object = label.Object();
  const Vec2 scale = object.LossyScale();
  if (scale.x == 0 || scale.y == 0) return;
  const float fullHeight = label.height * std::fabs(scale.y) * view.pixelsPerUnit;
  const float aspect = std::fabs(scale.x / scale.y);
  const float widthLimit = label.maxWidth * std::fabs(scale.x) * view.pixelsPerUnit;
  TextLabel::Drawn& drawn = label.drawn;
  // A text too long for its place is laid out at the height it fits, not drawn small: a glyph
  // drawn at half its size loses its fill under its outline.
  float wantedHeight = std::max(kMinTextPixels, fullHeight * (widthLimit > 0 ? drawn.fit : 1.0f));
  int pixelHeight = PixelBucket(wantedHeight);
  if (!LayOutLabel(renderer, label, pixelHeight)) return;
  // Fitted once for each text, height and room: widths are not quite in proportion to heights, so
  // fitting again from the fitted layout could hop between two heights frame after frame.
  const bool fitted = drawn.fitHeight == fullHeight && drawn.fitLimit == widthLimit && drawn.fitText == label.text;
  if (widthLimit > 0 && !fitted) {
    const float widthAtFullHeight =
        static_cast<float>(drawn.run.width) * aspect * fullHeight / static_cast<float>(pixelHeight);
    drawn.fit = std::min(1.0f, widthLimit / widthAtFullHeight);
    drawn.fitHeight = fullHeight;
    drawn.fitLimit = widthLimit;
    drawn.fitText.assign(label.text);
    const float fittedHeight = std::max(kMinTextPixels, fullHeight * drawn.fit);
    if (PixelBucket(fittedHeight) != pixelHeight) {
      wantedHeight = fittedHeight;
      pixelHeight = PixelBucket(fittedHeight);
      if (!LayOutLabel(renderer, label, pixelHeight)) return;
    }
  }
  const TextRun& run = drawn.run;

  float k = wantedHeight / static_cast<float>(pixelHeight);
  const float unscaledWidth = static_cast<float>(run.width) * k * aspect;
  if (widthLimit > 0 && unscaledWidth > widthLimit) k *= widthLimit / unscaledWidth;  // the rest of the fit
  const float h = static_cast<float>(run.height) * k;
  const float w = static_cast<float>(run.width) * k * aspect;
  if (!(w > 0 && h > 0)) return;

  bool flip = scale.x < 0;
  float worldDegrees = object.Rotation();
  if (scale.y < 0) {
    flip = !flip;
    worldDegrees += 180;
  }
  const float screenDegrees = -worldDegrees;
  // The anchor sits on the text's left or right end; move the centre along the label's own x.
  float along = 0;
  if (label.alignment == TextAlign::Left) along = w * 0.5f;
  if (label.alignment == TextAlign::Right) along = -w * 0.5f;
  if (scale.x < 0) along = -along;
  const float axisDegrees = object.Rotation();  // a y mirror keeps the label's own x axis
  PixelPoint centre = view.ToPixel(object.Position());
  centre.x += along * std::cos(axisDegrees * kDegToRad);
  centre.y -= along * std::sin(axisDegrees * kDegToRad);
  if (view.IsOutside(centre, TurnedHalfExtents(w, h, screenDegrees))) return;

  const PixelRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
  renderer.DrawTextRun(run, dst, screenDegrees, label.color.a, flip);
}

void DrawSystem::DrawLine(Renderer& renderer, Line& line, const View& view) {
  if (line.color.a <= 0 || !(line.width > 0)) return;
  const PixelPoint a = view.ToPixel(line.from);
  const PixelPoint b = view.ToPixel(line.to);
  const float width = std::max(1.0f, line.width * view.pixelsPerUnit);
  const PixelPoint centre{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
  const PixelPoint half{std::fabs(a.x - b.x) * 0.5f + width, std::fabs(a.y - b.y) * 0.5f + width};
  if (view.IsOutside(centre, half)) return;
  renderer.DrawLine(a.x, a.y, b.x, b.y, width, line.color);
}

}  // namespace updraft
