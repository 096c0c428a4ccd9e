/*
 * Collects quads of one texture in arrays that a single geometry call can draw. A Frame maps a box
 * in layout units to a scaled, flipped and turned place on screen; Add sends the box's corners
 * through it, and AddQuad stores them. The caller flushes before changing texture.
 */
#include "platform/render/sprite_batch.hpp"

#include <cassert>
#include <cmath>

#include "platform/core/math.hpp"

namespace updraft {

SpriteBatch::Frame::Frame(const PixelRect& dst, float boxW, float boxH, float degrees, bool flipX)
    : centreX(dst.x + dst.w * 0.5f),
      centreY(dst.y + dst.h * 0.5f),
      halfW(dst.w * 0.5f),
      halfH(dst.h * 0.5f),
      scaleX(boxW > 0 ? dst.w / boxW : 0.0f),
      scaleY(boxH > 0 ? dst.h / boxH : 0.0f),
      flip(flipX) {
  // Whole turns are exact, so an upright quad lands on exactly the pixels a plain copy does.
  const bool turned = std::fmod(degrees, 360.0f) != 0;
  cosine = turned ? std::cos(degrees * kDegToRad) : 1.0f;
  sine = turned ? std::sin(degrees * kDegToRad) : 0.0f;
}

// Scales, flips, then turns about the centre. An unturned dst of 100 x 40 at (10,20) with a unit
// box puts (0,0) at (10,20), or at (110,20) when flipped.
SDL_FPoint SpriteBatch::Frame::At(float x, float y) const {
  const float along = x * scaleX - halfW;
  const float lx = flip ? -along : along;
  const float ly = y * scaleY - halfH;
  return {centreX + lx * cosine - ly * sine, centreY + lx * sine + ly * cosine};
}

SpriteBatch::SpriteBatch(std::size_t quadCapacity) : capacity(quadCapacity) {
  assert(quadCapacity > 0 && "a batch needs room for one quad");
  vertices.resize(capacity * 4);
  indices.reserve(capacity * 6);
  for (std::size_t q = 0; q < capacity; ++q) {
    const int v = static_cast<int>(q * 4);
    // Two triangles share the diagonal from corner 0 to corner 2; quad 1 gets 4, 5, 6, 4, 6, 7.
    // The pattern depends only on the quad's position, so it is built once.
    for (int i : {v, v + 1, v + 2, v, v + 2, v + 3}) indices.push_back(i);
  }
}

void SpriteBatch::Add(SDL_Texture* texture, const Frame& frame, const PixelRect& box, const TexRect& tex,
                      SDL_Color color) {
  const float right = box.x + box.w;
  const float bottom = box.y + box.h;
  const SDL_FPoint corners[4] = {frame.At(box.x, box.y), frame.At(right, box.y), frame.At(right, bottom),
                                 frame.At(box.x, bottom)};
  AddQuad(texture, corners, tex, color);
}

void SpriteBatch::AddQuad(SDL_Texture* texture, const SDL_FPoint (&corners)[4], const TexRect& tex,
                          SDL_Color color) {
  assert(!NeedsFlushFor(texture) && "flush the batch before adding another texture's quad");
  current = texture;
  const SDL_FPoint uvs[4] = {{tex.u0, tex.v0}, {tex.u1, tex.v0}, {tex.u1, tex.v1}, {tex.u0, tex.v1}};
  SDL_Vertex* out = vertices.data() + count * 4;
  for (int k = 0; k < 4; ++k) out[k] = {corners[k], color, uvs[k]};
  ++count;
}

}  // namespace updraft
