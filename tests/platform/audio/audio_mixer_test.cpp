/*
 * Drives an AudioMixer with no audio device and checks playback, fades, volumes, snapshots and the
 * limiter. The fixture gives the tests one voice bound to a half-second clip of constant 0.5, so
 * an output sample reads directly as the gain applied to it. Time moves in two ways: Advance
 * stands in for the game's frames, and Mix renders frames and moves positions as it does so. Once
 * the mixer is device-driven, positions move in Mix alone, while snapshot glides still follow
 * Advance. A voice needs a clip before Play, and a new clip stops it until the next Play.
 */
#include "platform/audio/audio_mixer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace updraft {
namespace {

// The sample count is seconds times rate, cut to a whole number: 0.5 s at 44100 gives 22050
// samples, and at 22050 it gives 11025.
AudioClip ConstantClip(float value, float seconds, int sampleRate = 44100) {
  const auto count = static_cast<std::size_t>(seconds * static_cast<float>(sampleRate));
  const std::vector<float> samples(count, value);
  return AudioClip::FromFloats("constant", samples, sampleRate);
}

class AudioMixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    voice = mixer.CreateVoice();
    // The clip goes in by pointer, so it is a fixture member rather than a local of SetUp, which
    // would be gone before the test body plays it.
    mixer.SetClip(voice, &halfSecond);
  }

  // Mixes `frames` frames and hands back the left channel.
  std::vector<float> MixLeft(int frames) {
    // Mix writes interleaved stereo, two floats a frame, so the left sample of frame f sits at 2 *
    // f. Mixing also moves the voices on, which is why some tests call this and drop the result.
    std::vector<float> stereo(static_cast<std::size_t>(2 * frames));
    mixer.Mix(stereo.data(), frames);
    std::vector<float> left(static_cast<std::size_t>(frames));
    for (int f = 0; f < frames; ++f) left[static_cast<std::size_t>(f)] = stereo[static_cast<std::size_t>(2 * f)];
    return left;
  }

  // A run of frames as the game would advance them.
  void AdvanceFrames(float seconds) {
    const float frame = 1.0f / 60.0f;
    // The half frame in the condition keeps rounding in t from adding or losing a frame at the
    // end. For 0.05 s it runs 3 frames; for 0.48 s, which is 28.8 frames, it runs 29.
    for (float t = 0.0f; t + frame * 0.5f < seconds; t += frame) mixer.Advance(frame);
  }

  AudioMixer mixer;
  AudioClip halfSecond = ConstantClip(0.5f, 0.5f);
  AudioMixer::VoiceId voice = 0;
};

TEST_F(AudioMixerTest, PlayRestartsAVoiceThatIsAlreadyPlaying) {
  mixer.Play(voice);
  mixer.Advance(0.3f);
  ASSERT_NEAR(mixer.Position(voice), 0.3f, 1e-4f);

  mixer.Play(voice);

  EXPECT_TRUE(mixer.IsPlaying(voice));
  EXPECT_FLOAT_EQ(mixer.Position(voice), 0.0f);
  // Without the restart the two advances would add up to 0.6 s, past the end of the half-second
  // clip.
  mixer.Advance(0.3f);
  EXPECT_TRUE(mixer.IsPlaying(voice)) << "the restart must get the whole clip again";
}

TEST_F(AudioMixerTest, StopEndsTheVoiceAndResetsItsPosition) {
  mixer.Play(voice);
  mixer.Advance(0.2f);

  mixer.Stop(voice);

  EXPECT_FALSE(mixer.IsPlaying(voice));
  EXPECT_FLOAT_EQ(mixer.Position(voice), 0.0f);
  mixer.Advance(0.1f);
  EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST_F(AudioMixerTest, StopFadesTheSoundOutInsteadOfCuttingIt) {
  mixer.Play(voice);
  MixLeft(512);  // past the fade-in
  mixer.Stop(voice);

  const std::vector<float> out = MixLeft(512);

  EXPECT_GT(out[0], 0.45f) << "the first frame after Stop still carries the sound";
  for (int f = 1; f < AudioMixer::kRampFrames; ++f) EXPECT_LE(out[f], out[f - 1]) << "frame " << f;
  // The ramp reaches zero on its last frame, index kRampFrames - 1, and nothing of the voice may
  // follow it.
  for (int f = AudioMixer::kRampFrames - 1; f < 512; ++f) ASSERT_FLOAT_EQ(out[f], 0.0f) << "frame " << f;
}

TEST_F(AudioMixerTest, RestartCrossFadesInsteadOfClicking) {
  mixer.Play(voice);
  MixLeft(512);
  mixer.Play(voice);

  const std::vector<float> out = MixLeft(512);

  // The cut-off sound fades out as the fresh start fades in, so a steady clip stays steady.
  for (int f = 0; f < 512; ++f) ASSERT_NEAR(out[f], 0.5f, 0.01f) << "frame " << f;
  // The position belongs to the fresh start: 512 frames, not the 1024 mixed in all.
  EXPECT_NEAR(mixer.Position(voice), 512.0f / 44100.0f, 1e-5f);
}

TEST_F(AudioMixerTest, NewClipStopsTheVoiceUntilTheNextPlay) {
  AudioClip other = ConstantClip(0.25f, 1.0f);
  mixer.Play(voice);

  mixer.SetClip(voice, &other);

  EXPECT_FALSE(mixer.IsPlaying(voice));
  mixer.Play(voice);
  // 0.75 s lies past the end of the old half-second clip and inside the new one of a full second.
  mixer.Advance(0.75f);
  EXPECT_TRUE(mixer.IsPlaying(voice)) << "plays the new, longer clip";
}

// Covers both ways of having nothing to play: a voice that was given no clip, and one given a
// default-built clip.
TEST_F(AudioMixerTest, PlayWithoutAClipStaysSilent) {
  const AudioMixer::VoiceId empty = mixer.CreateVoice();
  mixer.Play(empty);
  EXPECT_FALSE(mixer.IsPlaying(empty));

  AudioClip nothing;
  mixer.SetClip(empty, &nothing);
  mixer.Play(empty);
  EXPECT_FALSE(mixer.IsPlaying(empty));
}

struct VolumeCase {
  float requested;
  float kept;
};

class AudioMixerVolumeTest : public AudioMixerTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(AudioMixerVolumeTest, VolumeIsClampedToTheUnitRange) {
  mixer.SetVolume(voice, GetParam().requested);
  EXPECT_FLOAT_EQ(mixer.Volume(voice), GetParam().kept);
}

// NaN needs its own row because it fails both comparisons of an ordinary clamp and would come
// through unchanged; here it has to end up as 0.
INSTANTIATE_TEST_SUITE_P(Cases, AudioMixerVolumeTest,
                         ::testing::Values(VolumeCase{-0.5f, 0.0f}, VolumeCase{0.0f, 0.0f}, VolumeCase{0.3f, 0.3f},
                                           VolumeCase{1.0f, 1.0f}, VolumeCase{1.7f, 1.0f},
                                           VolumeCase{std::numeric_limits<float>::quiet_NaN(), 0.0f}));

TEST_F(AudioMixerTest, SilentMixerEndsAOneShotAfterItsLength) {
  mixer.Play(voice);

  // This runs 29 frames, about 0.483 s, which is still inside the clip. The three frames further
  // down bring it to about 0.533 s, past the 0.5 s end.
  AdvanceFrames(0.48f);
  EXPECT_TRUE(mixer.IsPlaying(voice));
  EXPECT_NEAR(mixer.Position(voice), 0.48f, 0.01f);

  AdvanceFrames(0.05f);
  EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST_F(AudioMixerTest, SilentMixerKeepsALoopPlayingAndWrapsItsPosition) {
  mixer.SetLoop(voice, true);
  mixer.Play(voice);

  // 186 frames make 3.1 s: six full passes of the half-second loop and 0.1 s of the seventh.
  AdvanceFrames(3.1f);

  EXPECT_TRUE(mixer.IsPlaying(voice));
  EXPECT_NEAR(mixer.Position(voice), 0.1f, 0.01f);
}

TEST_F(AudioMixerTest, ClipAtAnotherRateLastsItsOwnLengthWhenMixed) {
  AudioClip lowRate = ConstantClip(0.25f, 0.5f, 22050);
  mixer.SetClip(voice, &lowRate);
  mixer.Play(voice);

  // 11025 samples at 22050 Hz last 0.5 s, or 22050 output frames. After 21000 of them 1050 are
  // left, so the next 2000 begin with sound and end in silence.
  MixLeft(21000);
  EXPECT_TRUE(mixer.IsPlaying(voice));
  EXPECT_NEAR(mixer.Position(voice), 21000.0f / 44100.0f, 1e-3f);
  const std::vector<float> out = MixLeft(2000);

  EXPECT_FALSE(mixer.IsPlaying(voice));
  EXPECT_NEAR(out[0], 0.25f, 1e-5f);
  EXPECT_FLOAT_EQ(out[1999], 0.0f);
}

TEST_F(AudioMixerTest, DeviceDrivenMixerLeavesPositionsToMix) {
  mixer.SetDeviceDriven(true);
  mixer.Play(voice);

  // A whole second would end the half-second clip if Advance still moved device-driven voices.
  mixer.Advance(1.0f);
  EXPECT_TRUE(mixer.IsPlaying(voice)) << "a device-driven voice only ends in Mix";
  EXPECT_FLOAT_EQ(mixer.Position(voice), 0.0f);

  // 11025 frames are 0.25 s at 44100 Hz, so the second such call reaches the end of the clip.
  MixLeft(11025);
  EXPECT_NEAR(mixer.Position(voice), 0.25f, 1e-4f);
  MixLeft(11025);
  EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST_F(AudioMixerTest, SnapshotTransitionGlidesToItsTargetOverTheGivenTime) {
  const AudioMixer::GroupId music = mixer.CreateGroup("music");
  const AudioMixer::GroupId effects = mixer.CreateGroup("effects");
  const AudioMixer::SnapshotId paused = mixer.CreateSnapshot("paused", {{music, 0.2f}});
  const AudioMixer::SnapshotId playing = mixer.CreateSnapshot("playing", {{music, 1.0f}, {effects, 0.5f}});

  mixer.TransitionTo(paused, 0.5f);
  // Halfway through the glide from 1.0 to 0.2 the volume is 1.0 - 0.8 / 2 = 0.6.
  mixer.Advance(0.25f);
  EXPECT_NEAR(mixer.GroupVolume(music), 0.6f, 1e-5f);
  mixer.Advance(0.25f);
  EXPECT_FLOAT_EQ(mixer.GroupVolume(music), 0.2f);
  // Time beyond the end of the glide must not carry the volume past its target.
  mixer.Advance(1.0f);
  EXPECT_FLOAT_EQ(mixer.GroupVolume(music), 0.2f);
  EXPECT_FLOAT_EQ(mixer.GroupVolume(effects), 1.0f) << "a group the snapshot leaves out keeps its volume";

  mixer.TransitionTo(playing, 0.0f);
  EXPECT_FLOAT_EQ(mixer.GroupVolume(music), 1.0f) << "zero seconds jumps at once";
  EXPECT_FLOAT_EQ(mixer.GroupVolume(effects), 0.5f);
}

TEST_F(AudioMixerTest, SnapshotGlidesInRealTimeEvenWhenADeviceDrivesTheMixer) {
  const AudioMixer::GroupId music = mixer.CreateGroup("music");
  const AudioMixer::SnapshotId quiet = mixer.CreateSnapshot("quiet", {{music, 0.0f}});
  mixer.SetDeviceDriven(true);

  mixer.TransitionTo(quiet, 1.0f);
  // Advance leaves device-driven positions alone, yet it still has to carry the glide to its end.
  mixer.Advance(1.0f);

  EXPECT_FLOAT_EQ(mixer.GroupVolume(music), 0.0f);
}

TEST_F(AudioMixerTest, VoiceGainIsItsVolumeTimesItsGroupTimesMaster) {
  const AudioMixer::GroupId music = mixer.CreateGroup("music");
  // The master volume is set through a snapshot like that of a group, under the id kMaster.
  const AudioMixer::SnapshotId duck = mixer.CreateSnapshot("duck", {{music, 0.5f}, {AudioMixer::kMaster, 0.8f}});
  mixer.TransitionTo(duck, 0.0f);
  mixer.SetGroup(voice, music);
  mixer.SetVolume(voice, 0.5f);
  mixer.Play(voice);

  const std::vector<float> out = MixLeft(1024);

  // Clip 0.5, voice 0.5, group 0.5 and master 0.8 multiply to 0.1. Frame 1000 is well past the
  // fade-in, which would otherwise lower the result.
  EXPECT_NEAR(out[1000], 0.5f * 0.5f * 0.5f * 0.8f, 1e-6f);
}

TEST_F(AudioMixerTest, MixOutputStaysBoundedUnderManyLoudVoices) {
  std::vector<float> wave(4410);
  // Fifty samples at 1 and fifty at -1 in turn. The 40 voices start together and stay in phase, so
  // their plain sum would reach 40, far outside the range checked below.
  for (std::size_t i = 0; i < wave.size(); ++i) wave[i] = (i / 50) % 2 == 0 ? 1.0f : -1.0f;
  const AudioClip square = AudioClip::FromFloats("square", wave, 44100);
  for (int i = 0; i < 40; ++i) {
    const AudioMixer::VoiceId loud = mixer.CreateVoice();
    mixer.SetClip(loud, &square);
    mixer.SetLoop(loud, true);
    mixer.Play(loud);
  }

  std::vector<float> stereo(2 * 4096);
  mixer.Mix(stereo.data(), 4096);

  for (float sample : stereo) {
    ASSERT_TRUE(std::isfinite(sample));
    ASSERT_LE(std::fabs(sample), 1.0f);
  }
}

TEST_F(AudioMixerTest, QuietSumsPassThroughTheLimiterUntouched) {
  mixer.Play(voice);
  const std::vector<float> out = MixLeft(1024);
  // The fade-in is over by this frame, so a lone voice must come out at exactly its clip's value,
  // with no colouring from the limiter.
  EXPECT_FLOAT_EQ(out[AudioMixer::kRampFrames], 0.5f);
  EXPECT_FLOAT_EQ(out[1023], 0.5f);
  EXPECT_GT(out[0], 0.0f);
  EXPECT_LT(out[0], 0.05f) << "a voice fades in over the first frames rather than clicking";
}

}  // namespace
}  // namespace updraft
