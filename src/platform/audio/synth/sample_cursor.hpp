#pragma once

#include <vector>

namespace updraft::synth {

// Walks a buffer from `start`, either stopping at its end (one-shots) or wrapping around
// it (loops), which is what makes a loop's seam exactly as smooth as the rest of it.
class SampleCursor {
 public:
  SampleCursor(std::vector<float>& out, int start, bool wrap);

  // Mixes in a block; false once a one-shot's buffer is full.
  bool Add(const float* values, int count);

 private:
  float* data;
  int size;
  int index;
  bool wrap;
};

}  // namespace updraft::synth
