#pragma once

#include <string>

namespace updraft {

class AudioMixer;

// Where the mixer's sound goes. Start hands back false plus a readable message when the
// platform refuses, so the app can fall back to silence instead of failing.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual bool Start(AudioMixer& mixer, std::string& message) = 0;
  virtual void Stop() = 0;
};

}  // namespace updraft
