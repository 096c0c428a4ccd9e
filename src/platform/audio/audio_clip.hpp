#pragma once

#include <string>
#include <vector>

namespace updraft {

// One mono recording the mixer can play, held in memory for the whole run.
struct AudioClip {
  std::string name;
  std::vector<float> samples;
  int sampleRate = 44100;

  // Seconds of sound; an empty or rateless clip lasts no time at all.
  float Length() const {
    if (sampleRate <= 0) return 0.0f;
    return static_cast<float>(samples.size()) / static_cast<float>(sampleRate);
  }
};

}  // namespace updraft
