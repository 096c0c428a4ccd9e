#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/draw_recording.hpp"

namespace bench {

// Pixels one recorded frame writes: the window's clear when the game area leaves bars beside it,
// the game area's fill, then every call
// (a copy's rectangle or a fill's, cut to the game area and the clip; a geometry call's
// triangles, uncut). A turned rectangle counts its own area.
inline double PixelsWritten(const updraft::DrawRecording& list, int windowWidth, int windowHeight) {
  const double areaW = list.area.w;
  const double areaH = list.area.h;
  const auto cut = [&](SDL_FRect r, const SDL_Rect* clip) {
    double left = std::max(0.0, static_cast<double>(r.x));
    double top = std::max(0.0, static_cast<double>(r.y));
    double right = std::min(areaW, static_cast<double>(r.x + r.w));
    double bottom = std::min(areaH, static_cast<double>(r.y + r.h));
    if (clip) {
      left = std::max(left, static_cast<double>(clip->x));
      top = std::max(top, static_cast<double>(clip->y));
      right = std::min(right, static_cast<double>(clip->x + clip->w));
      bottom = std::min(bottom, static_cast<double>(clip->y + clip->h));
    }
    return right > left && bottom > top ? (right - left) * (bottom - top) : 0.0;
  };
  const bool bars = list.area.x > 0 || list.area.y > 0 || list.area.x + list.area.w < windowWidth ||
                    list.area.y + list.area.h < windowHeight;
  double pixels = (bars ? static_cast<double>(windowWidth) * windowHeight : 0.0) + areaW * areaH;
  for (const updraft::DrawRecording::Command& c : list.commands) {
    switch (c.kind) {
      case updraft::DrawRecording::Kind::Copy:
        pixels += c.angle == 0 ? cut(c.dst, c.clipped ? &c.clip : nullptr) : static_cast<double>(c.dst.w) * c.dst.h;
        break;
      case updraft::DrawRecording::Kind::Fill:
        pixels += cut(c.dst, nullptr);
        break;
      case updraft::DrawRecording::Kind::Geometry:
        for (int i = 0; i + 2 < c.indexCount; i += 3) {
          const SDL_Vertex* v = list.vertices.data() + c.firstVertex;
          const int* k = list.indices.data() + c.firstIndex + i;
          const SDL_FPoint a = v[k[0]].position;
          const SDL_FPoint b = v[k[1]].position;
          const SDL_FPoint d = v[k[2]].position;
          pixels += std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / 2.0;
        }
        break;
    }
  }
  return pixels;
}

}  // namespace bench
