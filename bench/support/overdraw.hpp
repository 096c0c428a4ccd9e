#pragma once

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "platform/render/draw_recording.hpp"

namespace bench {

// The area of triangle a b d inside the rectangle [0, w] x [0, h]: the triangle cut by each edge
// in turn (at most seven corners are left), then the shoelace formula.
inline double TriangleAreaInside(SDL_FPoint a, SDL_FPoint b, SDL_FPoint d, double w, double h) {
  struct P {
    double x;
    double y;
  };
  std::array<P, 8> poly{P{a.x, a.y}, P{b.x, b.y}, P{d.x, d.y}};
  std::size_t count = 3;
  // Keeps the part where along * (x or y) <= limit, for x <= w, -x <= 0, y <= h, -y <= 0.
  const auto cut = [&](bool onX, double along, double limit) {
    std::array<P, 8> kept{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const P p = poly[i];
      const P q = poly[(i + 1) % count];
      const double dp = along * (onX ? p.x : p.y) - limit;
      const double dq = along * (onX ? q.x : q.y) - limit;
      if (dp <= 0) kept[n++] = p;
      if ((dp < 0) != (dq < 0) && dp != 0 && dq != 0) {
        const double t = dp / (dp - dq);
        kept[n++] = {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t};
      }
    }
    poly = kept;
    count = n;
  };
  cut(true, 1, w);
  cut(true, -1, 0);
  cut(false, 1, h);
  cut(false, -1, 0);
  double twice = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const P p = poly[i];
    const P q = poly[(i + 1) % count];
    twice += p.x * q.y - q.x * p.y;
  }
  return std::abs(twice) / 2.0;
}

// Pixels one recorded frame writes: the window's clear when the game area leaves bars beside it,
// the game area's fill, then every call
// (a copy's rectangle or a fill's, cut to the game area and the clip; a geometry call's
// triangles, cut to the game area). A turned copy counts its own area.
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
          pixels += TriangleAreaInside(v[k[0]].position, v[k[1]].position, v[k[2]].position, areaW, areaH);
        }
        break;
    }
  }
  return pixels;
}

}  // namespace bench
