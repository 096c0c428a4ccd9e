#pragma once

#include <SDL_audio.h>

#include "platform/audio/audio_output.hpp"

namespace updraft {

// The default sound device at 44.1 kHz float stereo; SDL's audio thread pulls every buffer
// from AudioMixer::Mix.
class SdlAudioOutput final : public AudioOutput {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kBufferFrames = 1024;  // about 23 ms: low lag, few underruns

  SdlAudioOutput() = default;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;
  ~SdlAudioOutput() override;

  bool Start(AudioMixer& mixer, std::string& message) override;
  void Stop() override;
  bool IsRunning() const { return device != 0; }

 private:
  static void Callback(void* userdata, Uint8* stream, int length);

  AudioMixer* mixer = nullptr;
  SDL_AudioDeviceID device = 0;
  bool ownsSubsystem = false;
};

}  // namespace updraft
