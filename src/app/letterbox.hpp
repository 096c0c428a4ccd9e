#pragma once

namespace updraft {

struct AreaRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// The largest area of the given aspect (width / height) centred in an output of w × h pixels.
AreaRect Letterbox(int outputWidth, int outputHeight, float aspect);

}  // namespace updraft
