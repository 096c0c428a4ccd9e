#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/render/draw_recording.hpp"
#include "platform/render/glyph_atlas.hpp"
#include "platform/render/sdl_pixels.hpp"
#include "platform/render/sdl_renderer.hpp"

// SdlRenderer's drawing: textures, lines and rectangles, and labels as glyph runs batched into
// one geometry call each; every call is also written to the recording when one is set.

namespace updraft {

void SdlRenderer::DrawTexture(TextureHandle texture, const PixelRect& dst, float rotationDegrees, Color tint,
                              bool flipX, const PixelRect* clip) {
  const int slot = SlotOf(texture);
  if (slot < 0) return;
  SDL_Texture* t = slots[static_cast<std::size_t>(slot)].texture;
  MarkUsed(slot);
  SDL_Rect clipRect{};
  if (clip) {
    const int left = static_cast<int>(std::floor(clip->x));
    const int top = static_cast<int>(std::floor(clip->y));
    const int right = static_cast<int>(std::ceil(clip->x + clip->w));
    const int bottom = static_cast<int>(std::ceil(clip->y + clip->h));
    if (right <= left || bottom <= top) return;
    clipRect = {left, top, right - left, bottom - top};
    SDL_RenderSetClipRect(renderer, &clipRect);
  }
  const SDL_Color c = ToSdl(tint);
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, c.a);
  const SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
  const SDL_RendererFlip flip = flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
  SDL_RenderCopyExF(renderer, t, nullptr, &d, rotationDegrees, nullptr, flip);
  if (clip) SDL_RenderSetClipRect(renderer, nullptr);
  if (!recording) return;
  DrawRecording::Command& command = recording->commands.emplace_back();
  command.kind = DrawRecording::Kind::Copy;
  command.texture = t;
  command.dst = d;
  command.angle = rotationDegrees;
  command.flip = flip;
  command.color = c;
  command.clipped = clip != nullptr;
  command.clip = clipRect;
}

void SdlRenderer::DrawLine(float x1, float y1, float x2, float y2, float widthPixels, Color color) {
  const float dx = x2 - x1;
  const float dy = y2 - y1;
  const float length = std::sqrt(dx * dx + dy * dy);
  if (length < 1e-4f || !(widthPixels > 0)) return;
  // A quad along the segment, half the width either side.
  const float nx = -dy / length * widthPixels * 0.5f;
  const float ny = dx / length * widthPixels * 0.5f;
  const SDL_Color c = ToSdl(color);
  const SDL_Vertex v[4] = {{{x1 + nx, y1 + ny}, c, {0, 0}},
                           {{x2 + nx, y2 + ny}, c, {0, 0}},
                           {{x2 - nx, y2 - ny}, c, {0, 0}},
                           {{x1 - nx, y1 - ny}, c, {0, 0}}};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer, nullptr, v, 4, indices, 6);
  RecordGeometry(nullptr, v, 4, indices, 6);
}

void SdlRenderer::FillRect(const PixelRect& rect, Color color) {
  const SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
  const SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
  SDL_RenderFillRectF(renderer, &r);
  if (!recording) return;
  DrawRecording::Command& command = recording->commands.emplace_back();
  command.kind = DrawRecording::Kind::Fill;
  command.dst = r;
  command.color = c;
}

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
  return made + retiredGlyphImages;
}

std::size_t SdlRenderer::LiveAtlases() const {
  return static_cast<std::size_t>(
      std::count_if(atlases.begin(), atlases.end(), [](const auto& a) { return a != nullptr; }));
}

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
  auto atlas = std::make_unique<GlyphAtlas>(renderer, font, pixelHeight, ++atlasStamps);
  if (freeIndex < 0) {
    freeIndex = static_cast<int>(atlases.size());
    atlases.push_back(nullptr);
  }
  atlases[static_cast<std::size_t>(freeIndex)] = std::move(atlas);
  index = freeIndex;
  return atlases[static_cast<std::size_t>(freeIndex)].get();
}

GlyphAtlas* SdlRenderer::AtlasOf(const TextRun& run) const {
  if (run.owner != this || run.atlas < 0 || run.atlas >= static_cast<int>(atlases.size())) return nullptr;
  GlyphAtlas* atlas = atlases[static_cast<std::size_t>(run.atlas)].get();
  return atlas && atlas->Stamp() == run.stamp ? atlas : nullptr;
}

void SdlRenderer::EvictAtlases() {
  for (auto& atlas : atlases) {
    if (!atlas) continue;
    const bool stale = frame - atlas->LastFrame() > unusedFrames && frameMs - atlas->LastMs() >= unusedMs;
    if (!stale) continue;
    retiredGlyphImages += atlas->ImagesMade();
    atlas.reset();  // runs cut from it read as stale by their stamp
  }
}

bool SdlRenderer::LayOutText(std::string_view text, const TextStyle& style, TextRun& run) {
  if (style.whole) return Renderer::LayOutText(text, style, run);
  run.Clear();
  run.owner = this;
  if (text.empty()) return false;
  const int height = TextPixelHeight(style.pixelHeight);
  int index = -1;
  GlyphAtlas* atlas = AtlasFor(height, index);
  if (!atlas) return false;
  const std::size_t texturesBefore = atlas->TexturesMade();
  const bool hasIcon = !style.iconName.empty() && text.find(kIconTag) != std::string_view::npos;
  if (hasIcon && !atlas->HasIcon(style.iconName)) {
    // Shapes fill the square; an SVG keeps its own aspect at text height.
    const int iconHeight = atlas->LineHeight();
    const int iconWidth = style.iconName.starts_with(kShapePrefix) ? iconHeight : iconHeight * 8;
    SDL_Surface* icon = pictures.Rasterise(style.iconName, iconWidth, iconHeight, 0.1f);
    if (!icon) icon = MagentaBox(iconHeight, iconHeight);
    atlas->AddIcon(style.iconName, icon);
  }
  const bool laid = atlas->LayOut(text, style, run);
  texturesMade += atlas->TexturesMade() - texturesBefore;
  atlas->MarkUsed(frame, frameMs);
  run.atlas = index;
  run.stamp = atlas->Stamp();
  return laid;
}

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
  const std::size_t quadCount = run.quads.size();
  runVertices.resize(quadCount * 4);
  if (runIndices.size() < quadCount * 6) {
    const std::size_t first = runIndices.size() / 6;
    for (std::size_t q = first; q < quadCount; ++q) {
      const int v = static_cast<int>(q * 4);
      for (int i : {v, v + 1, v + 2, v, v + 2, v + 3}) runIndices.push_back(i);
    }
  }
  // The box maps onto `dst`, then turns about its centre (clockwise on screen), mirrored first.
  const float scaleX = dst.w / static_cast<float>(run.width);
  const float scaleY = dst.h / static_cast<float>(run.height);
  const float halfW = dst.w * 0.5f;
  const float halfH = dst.h * 0.5f;
  const float centreX = dst.x + halfW;
  const float centreY = dst.y + halfH;
  const bool turned = std::fmod(rotationDegrees, 360.0f) != 0;
  const float cosine = turned ? std::cos(rotationDegrees * kDegToRad) : 1.0f;
  const float sine = turned ? std::sin(rotationDegrees * kDegToRad) : 0.0f;
  const float toU = 1.0f / static_cast<float>(atlas->TextureWidth());
  const float toV = 1.0f / static_cast<float>(atlas->TextureHeight());
  SDL_Vertex* out = runVertices.data();
  for (const TextRun::Quad& q : run.quads) {
    const SDL_Color color = ToSdl(q.color.WithAlpha(q.color.a * alpha));
    const float xs[2] = {q.x * scaleX - halfW, (q.x + q.w) * scaleX - halfW};
    const float ys[2] = {q.y * scaleY - halfH, (q.y + q.h) * scaleY - halfH};
    const float us[2] = {q.srcX * toU, (q.srcX + q.w) * toU};
    const float vs[2] = {q.srcY * toV, (q.srcY + q.h) * toV};
    constexpr int kCornerX[4] = {0, 1, 1, 0};
    constexpr int kCornerY[4] = {0, 0, 1, 1};
    for (int k = 0; k < 4; ++k) {
      const float lx = flipX ? -xs[kCornerX[k]] : xs[kCornerX[k]];
      const float ly = ys[kCornerY[k]];
      out->position = {centreX + lx * cosine - ly * sine, centreY + lx * sine + ly * cosine};
      out->color = color;
      out->tex_coord = {us[kCornerX[k]], vs[kCornerY[k]]};
      ++out;
    }
  }
  const int vertexCount = static_cast<int>(quadCount * 4);
  const int indexCount = static_cast<int>(quadCount * 6);
  SDL_RenderGeometry(renderer, atlas->Texture(), runVertices.data(), vertexCount, runIndices.data(), indexCount);
  RecordGeometry(atlas->Texture(), runVertices.data(), vertexCount, runIndices.data(), indexCount);
}

}  // namespace updraft
