/*
 * Starts without opening a device and tells the mixer to keep time through Advance.
 */
#include "platform/audio/silent_audio_output.hpp"

#include "platform/audio/audio_mixer.hpp"

namespace updraft {

bool SilentAudioOutput::Start(AudioMixer& mixer, std::string& message) {
  mixer.SetDeviceDriven(false);
  message.clear();
  return true;
}

void SilentAudioOutput::Stop() {}

}  // namespace updraft
