/*
 * Starts and stops audio outputs against a real mixer and checks who moves its voices in between.
 * SDL's dummy driver supplies a device thread without hardware, and an unknown driver name forces
 * the failure path. SDL's audio state and the environment belong to the whole process, so the SDL
 * tests skip when audio is already running and restore the driver choice afterwards.
 */
#include "platform/audio/sdl_audio_output.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_mixer.hpp"
#include "platform/audio/silent_audio_output.hpp"

namespace updraft {
namespace {

// Points SDL at one audio driver for the length of a test and puts the old choice back.
class ScopedAudioDriver {
 public:
  explicit ScopedAudioDriver(const char* driver) {
    // The old value is copied into a string because setenv may invalidate the pointer getenv
    // returned.
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous = old;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  ~ScopedAudioDriver() {
    if (previous) {
      setenv("SDL_AUDIODRIVER", previous->c_str(), 1);
    } else {
      // A variable that was unset goes back to unset, which is not the same as set to an empty
      // string.
      unsetenv("SDL_AUDIODRIVER");
    }
  }

 private:
  std::optional<std::string> previous;
};

class SdlAudioOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A driver choice only counts when SDL starts its audio; someone else holding it open
    // would make these tests measure their device, not ours.
    if (SDL_WasInit(SDL_INIT_AUDIO) != 0) GTEST_SKIP() << "SDL audio is already running in this process";
  }
};

TEST_F(SdlAudioOutputTest, DeviceThreadDrivesTheMixer) {
  ScopedAudioDriver driver("dummy");
  AudioMixer mixer;
  // Ten seconds of sound outlast the three-second wait below, so the voice cannot reach its end
  // while its position is polled.
  const AudioClip clip = AudioClip::FromFloats("steady", std::vector<float>(44100 * 10, 0.1f), 44100);
  const AudioMixer::VoiceId voice = mixer.CreateVoice();
  mixer.SetClip(voice, &clip);
  mixer.Play(voice);
  SdlAudioOutput output;
  std::string message;

  ASSERT_TRUE(output.Start(mixer, message)) << message;
  EXPECT_TRUE(message.empty());
  EXPECT_TRUE(mixer.IsDeviceDriven());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  // The device pulls buffers on its own thread at its own pace, so the test polls until the
  // position moves and gives up at the deadline.
  while (mixer.Position(voice) == 0.0f && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_GT(mixer.Position(voice), 0.0f) << "the device never pulled a buffer";

  output.Stop();
  EXPECT_FALSE(output.IsRunning());
  EXPECT_FALSE(mixer.IsDeviceDriven());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "Stop hands the audio subsystem back";
}

TEST_F(SdlAudioOutputTest, MissingDriverFailsWithSdlsMessage) {
  ScopedAudioDriver driver("no-such-driver");
  AudioMixer mixer;
  SdlAudioOutput output;
  std::string message;

  EXPECT_FALSE(output.Start(mixer, message));
  EXPECT_NE(message.find("SDL audio"), std::string::npos) << message;
  // The prefix has 11 characters, so the message must be longer than 31 to pass.
  EXPECT_GT(message.size(), std::string("SDL audio: ").size() + 20) << "SDL's own reason follows";
  EXPECT_FALSE(output.IsRunning());
  EXPECT_FALSE(mixer.IsDeviceDriven());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST(SilentAudioOutputTest, LeavesTheMixerToAdvance) {
  AudioMixer mixer;
  // The mixer and the message both start in the state Start has to change, so a Start that did
  // nothing would fail.
  mixer.SetDeviceDriven(true);
  SilentAudioOutput output;
  std::string message = "stale";

  EXPECT_TRUE(output.Start(mixer, message));

  EXPECT_TRUE(message.empty());
  EXPECT_FALSE(mixer.IsDeviceDriven());
  output.Stop();
}

}  // namespace
}  // namespace updraft
