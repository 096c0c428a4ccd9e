#include "platform/render/frame_signature.hpp"

#include <bit>

#include "platform/render/text_run.hpp"

namespace updraft {
namespace {

enum class Call : std::uint32_t { Begin, Texture, TextRun, Line, Fill };

constexpr std::size_t kFirstRoom = 16 * 1024;  // words: a busy menu's frame

}  // namespace

FrameSignature::FrameSignature() {
  now.reserve(kFirstRoom);
  last.reserve(kFirstRoom);
}

void FrameSignature::Begin(Renderer& r) {
  inner = &r;
  now.clear();
}

bool FrameSignature::SameAsLast() {
  const bool same = lastKnown && now == last;
  now.swap(last);
  lastKnown = true;
  return same;
}

void FrameSignature::Forget() {
  lastKnown = false;
}

void FrameSignature::Number(float f) {
  Word(std::bit_cast<std::uint32_t>(f));
}

void FrameSignature::Rect(const PixelRect& r) {
  Number(r.x);
  Number(r.y);
  Number(r.w);
  Number(r.h);
}

void FrameSignature::Paint(Color c) {
  Number(c.r);
  Number(c.g);
  Number(c.b);
  Number(c.a);
}

// The renderer's own state comes first: its size, and what its textures hold.
void FrameSignature::BeginFrame(Color clear) {
  Word(static_cast<std::uint32_t>(Call::Begin));
  Word(static_cast<std::uint32_t>(inner->PixelWidth()));
  Word(static_cast<std::uint32_t>(inner->PixelHeight()));
  const std::uint64_t content = inner->ContentVersion();
  Word(static_cast<std::uint32_t>(content));
  Word(static_cast<std::uint32_t>(content >> 32));
  Paint(clear);
}

void FrameSignature::DrawTexture(TextureHandle texture, const PixelRect& dst, float rotationDegrees, Color tint,
                                 bool flipX, const PixelRect* clip) {
  Word(static_cast<std::uint32_t>(Call::Texture));
  Word(static_cast<std::uint32_t>(texture));
  Rect(dst);
  Number(rotationDegrees);
  Paint(tint);
  Word((flipX ? 1u : 0u) | (clip ? 2u : 0u));
  if (clip) Rect(*clip);
}

void FrameSignature::DrawTextRun(const TextRun& run, const PixelRect& dst, float rotationDegrees, float alpha,
                                 bool flipX) {
  Word(static_cast<std::uint32_t>(Call::TextRun));
  Word(static_cast<std::uint32_t>(run.texture));
  Word(static_cast<std::uint32_t>(run.atlas));
  Word(run.stamp);
  Word(static_cast<std::uint32_t>(run.width));
  Word(static_cast<std::uint32_t>(run.height));
  Rect(dst);
  Number(rotationDegrees);
  Number(alpha);
  Word(flipX ? 1u : 0u);
  Word(static_cast<std::uint32_t>(run.quads.size()));
  for (const TextRun::Quad& q : run.quads) {
    Rect({q.srcX, q.srcY, q.w, q.h});
    Number(q.x);
    Number(q.y);
    Paint(q.color);
  }
}

void FrameSignature::DrawLine(float x1, float y1, float x2, float y2, float widthPixels, Color color) {
  Word(static_cast<std::uint32_t>(Call::Line));
  Rect({x1, y1, x2, y2});
  Number(widthPixels);
  Paint(color);
}

void FrameSignature::FillRect(const PixelRect& rect, Color color) {
  Word(static_cast<std::uint32_t>(Call::Fill));
  Rect(rect);
  Paint(color);
}

}  // namespace updraft
