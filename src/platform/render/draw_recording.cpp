#include "platform/render/draw_recording.hpp"

namespace updraft {

void DrawRecording::Reserve(std::size_t commandCount, std::size_t vertexCount) {
  commands.reserve(commandCount);
  vertices.reserve(vertexCount);
  indices.reserve(vertexCount / 4 * 6);
}

void DrawRecording::Clear() {
  commands.clear();
  vertices.clear();
  indices.clear();
}

}  // namespace updraft
