/*
 * Turns draw calls into SDL renderer calls, holding quads back in one batch until something forces
 * it out. Texture handles are resolved to slots and text runs to glyph atlases, and stale ones
 * draw nothing. Unmasked pictures and glyph quads go through Batch, and lines join the same batch
 * directly. Copy and FillRect flush first, so that what was asked for earlier is drawn underneath.
 * A text run is laid out before it is drawn, and it refers to its atlas by index and stamp, which
 * are checked again on later use.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/render/draw_recording.hpp"
#include "platform/render/glyph_atlas.hpp"
#include "platform/render/sdl_pixels.hpp"
#include "platform/render/sdl_renderer.hpp"

// SdlRenderer's drawing: pictures, lines and glyphs gathered into one geometry call while they
// share a texture, masked pictures and rectangles alone; every call is also written to the
// recording when one is set.

namespace updraft {

void SdlRenderer::DrawTexture(TextureHandle texture, const PixelRect& dst, float rotationDegrees, Color tint,
                              bool flipX, const PixelRect* clip) {
  const int slot = SlotOf(texture);
  if (slot < 0) return;
  MarkUsed(slot);
  const Slot& s = slots[static_cast<std::size_t>(slot)];
  const SDL_Color c = ToSdl(tint);
  if (!clip && batchPictures) {
    // The box is the unit square, so the frame stretches it over the whole of dst; s.tex picks the
    // slot's own part when the texture is shared.
    Batch(s.texture, SpriteBatch::Frame(dst, 1, 1, rotationDegrees, flipX), {0, 0, 1, 1}, s.tex, c);
    return;
  }
  SDL_Rect clipRect{};
  if (clip) {
    // The mask is rounded outwards to whole pixels, so partly covered edge pixels are kept: x 10.4
    // and w 5.2 give left 10, right 16 and a width of 6.
    const int left = static_cast<int>(std::floor(clip->x));
    const int top = static_cast<int>(std::floor(clip->y));
    const int right = static_cast<int>(std::ceil(clip->x + clip->w));
    const int bottom = static_cast<int>(std::ceil(clip->y + clip->h));
    if (right <= left || bottom <= top) return;
    clipRect = {left, top, right - left, bottom - top};
  }
  Copy(s, dst, rotationDegrees, c, flipX, clip ? &clipRect : nullptr);
}

// One picture as a copy of its own: a masked one, whose clip is renderer state, and every one
// on a software renderer (see SetBatchPictures).
void SdlRenderer::Copy(const Slot& s, const PixelRect& dst, float rotationDegrees, SDL_Color c, bool flipX,
                       const SDL_Rect* clip) {
  // Pending quads go out before the clip is set, both to keep the draw order and so that this
  // picture's mask does not cut them.
  FlushBatch();
  if (clip) SDL_RenderSetClipRect(renderer, clip);
  // Colour and alpha mods stay on the texture between calls, so they are set for each copy, even
  // when the tint is white.
  SDL_SetTextureColorMod(s.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(s.texture, c.a);
  const SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
  const SDL_RendererFlip flip = flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
  // A slot with a texture of its own has an empty source, and a null pointer then means the whole
  // texture.
  const SDL_Rect* source = s.source.w > 0 ? &s.source : nullptr;
  SDL_RenderCopyExF(renderer, s.texture, source, &d, rotationDegrees, nullptr, flip);
  // Clipping is switched off again, or the mask would also cut the batches and fills that follow.
  if (clip) SDL_RenderSetClipRect(renderer, nullptr);
  ++drawCalls;
  if (!recording) return;
  DrawRecording::Command& command = recording->commands.emplace_back();
  command.kind = DrawRecording::Kind::Copy;
  command.texture = s.texture;
  command.source = s.source;
  command.dst = d;
  command.angle = rotationDegrees;
  command.flip = flip;
  command.color = c;
  command.clipped = clip != nullptr;
  if (clip) command.clip = *clip;
}

void SdlRenderer::Batch(SDL_Texture* texture, const SpriteBatch::Frame& frame, const PixelRect& box,
                        const SpriteBatch::TexRect& tex, SDL_Color color) {
  // This check has to come before the add, because AddQuad asserts that no flush is due.
  if (batch.NeedsFlushFor(texture)) FlushBatch();
  batch.Add(texture, frame, box, tex, color);
}

// Does nothing on an empty batch, so callers may flush whenever order or a texture's lifetime
// calls for it. The recording copies the vertices and indices before the batch is cleared.
void SdlRenderer::FlushBatch() {
  if (batch.Empty()) return;
  SDL_RenderGeometry(renderer, batch.Texture(), batch.Vertices(), batch.VertexCount(), batch.Indices(),
                     batch.IndexCount());
  ++drawCalls;
  RecordGeometry(batch.Texture(), batch.Vertices(), batch.VertexCount(), batch.Indices(), batch.IndexCount());
  batch.Clear();
}

void SdlRenderer::DrawLine(float x1, float y1, float x2, float y2, float widthPixels, Color color) {
  const float dx = x2 - x1;
  const float dy = y2 - y1;
  const float length = std::sqrt(dx * dx + dy * dy);
  // Too short a segment would make the division by length blow up; the negated comparison also
  // turns away a NaN width.
  if (length < 1e-4f || !(widthPixels > 0)) return;
  // A quad along the segment, half the width either side.
  const float nx = -dy / length * widthPixels * 0.5f;
  // (nx, ny) is the segment's normal scaled to half the width: from (0,0) to (10,0) at width 4 it
  // is (0,2), so the quad spans y -2 to 2.
  const float ny = dx / length * widthPixels * 0.5f;
  const SDL_FPoint corners[4] = {{x1 + nx, y1 + ny}, {x2 + nx, y2 + ny}, {x2 - nx, y2 - ny}, {x1 - nx, y1 - ny}};
  // A null texture stands for plain coloured geometry, so consecutive lines can share a batch, and
  // the texture coordinates are left at zero.
  if (batch.NeedsFlushFor(nullptr)) FlushBatch();
  batch.AddQuad(nullptr, corners, {0, 0, 0, 0}, ToSdl(color));
}

void SdlRenderer::FillRect(const PixelRect& rect, Color color) {
  // The fill goes straight to the renderer, so quads still waiting must be drawn first or they
  // would land on top of it.
  FlushBatch();
  const SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
  const SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
  SDL_RenderFillRectF(renderer, &r);
  ++drawCalls;
  if (!recording) return;
  DrawRecording::Command& command = recording->commands.emplace_back();
  command.kind = DrawRecording::Kind::Fill;
  command.dst = r;
  command.color = c;
}

// Appends one batch to the recording's shared arrays. The offsets are read before the insert:
// after a batch of 8 vertices and 12 indices, the next starts at 8 and 12. Indices are copied
// unchanged, so they count from the command's firstVertex and not from the start of the array.
void SdlRenderer::RecordGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                                 int indexCount) {
  if (!recording) return;
  DrawRecording::Command& command = recording->commands.emplace_back();
  command.kind = DrawRecording::Kind::Geometry;
  command.texture = texture;
  command.firstVertex = static_cast<int>(recording->vertices.size());
  command.vertexCount = vertexCount;
  command.firstIndex = static_cast<int>(recording->indices.size());
  command.indexCount = indexCount;
  recording->vertices.insert(recording->vertices.end(), vertices, vertices + vertexCount);
  recording->indices.insert(recording->indices.end(), indices, indices + indexCount);
}

// --- glyph runs ---------------------------------------------------------------------------------

std::size_t SdlRenderer::GlyphImagesMade() const {
  std::size_t made = 0;
  for (const auto& atlas : atlases)
    if (atlas) made += atlas->ImagesMade();
  // Counts from evicted atlases are added in, so the total does not fall when an atlas goes.
  return made + retiredGlyphImages;
}

std::size_t SdlRenderer::LiveAtlases() const {
  return static_cast<std::size_t>(
      std::count_if(atlases.begin(), atlases.end(), [](const auto& a) { return a != nullptr; }));
}

// Finds the atlas made for exactly this pixel height, or makes one in the first empty place.
// Atlases do not move within the vector, because runs remember them by index. Without a font it
// returns null and leaves index untouched.
GlyphAtlas* SdlRenderer::AtlasFor(int pixelHeight, int& index) {
  int freeIndex = -1;
  for (std::size_t i = 0; i < atlases.size(); ++i) {
    if (!atlases[i]) {
      if (freeIndex < 0) freeIndex = static_cast<int>(i);
      continue;
    }
    if (atlases[i]->PixelHeight() != pixelHeight) continue;
    index = static_cast<int>(i);
    return atlases[i].get();
  }
  TTF_Font* font = fonts.FontForHeight(pixelHeight);
  if (!font) return nullptr;
  // Each new atlas gets the next stamp, which tells it from an earlier one that held the same
  // place.
  auto atlas = std::make_unique<GlyphAtlas>(renderer, font, pixelHeight, ++atlasStamps);
  if (freeIndex < 0) {
    freeIndex = static_cast<int>(atlases.size());
    atlases.push_back(nullptr);
  }
  atlases[static_cast<std::size_t>(freeIndex)] = std::move(atlas);
  index = freeIndex;
  return atlases[static_cast<std::size_t>(freeIndex)].get();
}

// An index alone is not enough, since places are reused: a run cut from place 2 with stamp 5 gets
// null once an atlas with stamp 9 lives there.
GlyphAtlas* SdlRenderer::AtlasOf(const TextRun& run) const {
  if (run.owner != this || run.atlas < 0 || run.atlas >= static_cast<int>(atlases.size())) return nullptr;
  GlyphAtlas* atlas = atlases[static_cast<std::size_t>(run.atlas)].get();
  return atlas && atlas->Stamp() == run.stamp ? atlas : nullptr;
}

void SdlRenderer::EvictAtlases() {
  for (auto& atlas : atlases) {
    if (!atlas) continue;
    // Both limits must be passed, so many quick frames or one long pause alone do not evict an
    // atlas.
    const bool stale = frame - atlas->LastFrame() > unusedFrames && frameMs - atlas->LastMs() >= unusedMs;
    if (!stale) continue;
    retiredGlyphImages += atlas->ImagesMade();
    atlas.reset();  // runs cut from it read as stale by their stamp
  }
}

bool SdlRenderer::LayOutText(std::string_view text, const TextStyle& style, TextRun& run) {
  if (style.whole) return Renderer::LayOutText(text, style, run);
  FlushBatch();  // a growing glyph atlas lets its old texture go
  run.Clear();
  run.owner = this;
  if (text.empty()) return false;
  const int height = TextPixelHeight(style.pixelHeight);
  int index = -1;
  GlyphAtlas* atlas = AtlasFor(height, index);
  if (!atlas) return false;
  // Adding an icon and laying out text may both make textures, so the count is taken before either
  // and the difference added to texturesMade.
  const std::size_t texturesBefore = atlas->TexturesMade();
  const bool hasIcon = !style.iconName.empty() && text.find(kIconTag) != std::string_view::npos;
  if (hasIcon && !atlas->HasIcon(style.iconName)) {
    // Shapes fill the square; an SVG keeps its own aspect at text height.
    const int iconHeight = atlas->LineHeight();
    // At a line height of 20 a shape is asked for at 20 x 20, and an SVG within 160 x 20.
    const int iconWidth = style.iconName.starts_with(kShapePrefix) ? iconHeight : iconHeight * 8;
    SDL_Surface* icon = pictures.Rasterise(style.iconName, iconWidth, iconHeight, 0.1f);
    if (!icon) icon = MagentaBox(iconHeight, iconHeight);
    atlas->AddIcon(style.iconName, icon);
  }
  const bool laid = atlas->LayOut(text, style, run);
  texturesMade += atlas->TexturesMade() - texturesBefore;
  // Counts as a use, so a run laid out but not yet drawn does not lose its atlas to a long-past
  // last use.
  atlas->MarkUsed(frame, frameMs);
  run.atlas = index;
  run.stamp = atlas->Stamp();
  return laid;
}

// Keeps a run's atlas from ageing out while the run is held without being drawn; false means the
// run must be laid out again. A run of this renderer with no atlas index is left to the base
// class.
bool SdlRenderer::KeepTextRun(const TextRun& run) {
  if (run.owner == this && run.atlas < 0) return Renderer::KeepTextRun(run);
  GlyphAtlas* atlas = AtlasOf(run);
  if (!atlas) return false;
  atlas->MarkUsed(frame, frameMs);
  return true;
}

void SdlRenderer::DrawTextRun(const TextRun& run, const PixelRect& dst, float rotationDegrees, float alpha,
                              bool flipX) {
  if (run.owner == this && run.atlas < 0) {
    Renderer::DrawTextRun(run, dst, rotationDegrees, alpha, flipX);
    return;
  }
  GlyphAtlas* atlas = AtlasOf(run);
  if (!atlas || run.Empty() || !(dst.w > 0 && dst.h > 0) || !(alpha > 0)) return;
  atlas->MarkUsed(frame, frameMs);
  // One frame serves the whole run, so glyphs turn and flip about the run's centre. A run of 100 x
  // 20 drawn into 200 x 40 is scaled by 2, putting a glyph at x 10 at 20 pixels from the left
  // edge.
  const SpriteBatch::Frame place(dst, static_cast<float>(run.width), static_cast<float>(run.height), rotationDegrees,
                                 flipX);
  // Quads hold texel positions, turned into fractions of the atlas's present size here: texel 64
  // of a 256 wide texture becomes 0.25.
  const float toU = 1.0f / static_cast<float>(atlas->TextureWidth());
  const float toV = 1.0f / static_cast<float>(atlas->TextureHeight());
  for (const TextRun::Quad& q : run.quads) {
    const SpriteBatch::TexRect tex{q.srcX * toU, q.srcY * toV, (q.srcX + q.w) * toU, (q.srcY + q.h) * toV};
    Batch(atlas->Texture(), place, {q.x, q.y, q.w, q.h}, tex, ToSdl(q.color.WithAlpha(q.color.a * alpha)));
  }
}

}  // namespace updraft
