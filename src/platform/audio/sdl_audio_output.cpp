#include "platform/audio/sdl_audio_output.hpp"

#include <SDL.h>

#include "platform/audio/audio_mixer.hpp"

namespace updraft {

SdlAudioOutput::~SdlAudioOutput() {
  Stop();
}

bool SdlAudioOutput::Start(AudioMixer& target, std::string& message) {
  if (device != 0) {
    message = "SDL audio: already started";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    message = std::string("SDL audio: could not start the audio subsystem: ") + SDL_GetError();
    return false;
  }
  ownsSubsystem = true;

  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kBufferFrames;
  want.callback = &SdlAudioOutput::Callback;
  want.userdata = this;
  mixer = &target;
  // No allowed changes: SDL converts to whatever the hardware wants, so Mix always sees
  // the format it was written for.
  SDL_AudioSpec have{};
  device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    message = std::string("SDL audio: could not open the default device: ") + SDL_GetError();
    mixer = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem = false;
    return false;
  }
  // The device now moves play positions; Advance only glides the snapshots.
  target.SetDeviceDriven(true);
  SDL_PauseAudioDevice(device, 0);
  message.clear();
  return true;
}

void SdlAudioOutput::Stop() {
  if (device != 0) {
    // Closing waits for a callback in flight, so the mixer is free of the device after this.
    SDL_CloseAudioDevice(device);
    device = 0;
    if (mixer != nullptr) mixer->SetDeviceDriven(false);
    mixer = nullptr;
  }
  if (ownsSubsystem) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem = false;
  }
}

void SdlAudioOutput::Callback(void* userdata, Uint8* stream, int length) {
  auto* self = static_cast<SdlAudioOutput*>(userdata);
  const int frames = length / static_cast<int>(2 * sizeof(float));
  self->mixer->Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace updraft
