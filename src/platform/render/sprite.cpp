/*
 * Picks the picture a sprite shows, `picture` when `frame` is out of range, and registers attached
 * sprites for drawing.
 */
#include "platform/render/sprite.hpp"

#include "platform/core/scene.hpp"
#include "platform/render/draw_system.hpp"

namespace updraft {

const std::string& Sprite::CurrentPicture() const {
  if (frame < 0 || frame >= static_cast<int>(frames.size())) return picture;
  return frames[static_cast<std::size_t>(frame)];
}

void Sprite::OnAttached() { GetScene().Drawing().Add(*this); }

}  // namespace updraft
