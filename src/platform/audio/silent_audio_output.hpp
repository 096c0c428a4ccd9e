#pragma once

#include "platform/audio/audio_output.hpp"

namespace updraft {

// No device at all: headless runs, tests and machines without sound. The mixer keeps
// time through AudioMixer::Advance, so the game still sees what is playing.
class SilentAudioOutput final : public AudioOutput {
 public:
  bool Start(AudioMixer& mixer, std::string& message) override;
  void Stop() override;
};

}  // namespace updraft
