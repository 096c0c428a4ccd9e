/*
 * Registers a line with its scene's drawing system when it is attached.
 */
#include "platform/render/line.hpp"

#include "platform/core/scene.hpp"
#include "platform/render/draw_system.hpp"

namespace updraft {

void Line::OnAttached() { GetScene().Drawing().Add(*this); }

}  // namespace updraft
