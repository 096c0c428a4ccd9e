/*
 * Fits a game area of fixed shape into an output, centring it.
 */
#include "app/letterbox.hpp"

#include <cmath>

namespace updraft {

AreaRect Letterbox(int w, int h, float aspect) {
  if (w <= 0 || h <= 0 || aspect <= 0) return {0, 0, w, h};
  AreaRect r;
  // At 1000 × 960 and 0.5625 the height stays: w 540, x 230.
  if (static_cast<float>(w) / static_cast<float>(h) > aspect) {
    r.h = h;
    r.w = static_cast<int>(std::lround(h * aspect));
  } else {
    r.w = w;
    r.h = static_cast<int>(std::lround(w / aspect));
  }
  r.x = (w - r.w) / 2;
  r.y = (h - r.h) / 2;
  return r;
}

}  // namespace updraft
