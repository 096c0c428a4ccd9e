/*
 * Adds blocks of samples into a buffer from a moving index that either wraps or stops at the end.
 */
#include "platform/audio/synth/sample_cursor.hpp"

#include <algorithm>

namespace updraft::synth {

SampleCursor::SampleCursor(std::vector<float>& out, int start, bool wrap)
    : data(out.data()), size(static_cast<int>(out.size())), index(start), wrap(wrap) {
  if (wrap && size > 0) index %= size;
}

bool SampleCursor::Add(const float* values, int count) {
  int written = 0;
  while (written < count) {
    if (index >= size) {
      // An empty buffer has to stop here even with wrap, or the loop would never move on.
      if (!wrap || size == 0) return false;
      index = 0;
    }
    const int run = std::min(count - written, size - index);
    for (int j = 0; j < run; ++j) data[index + j] += values[written + j];
    index += run;
    written += run;
  }
  return true;
}

}  // namespace updraft::synth
