/*
 * Builds the game's sound bank and checks its clips as data, as sound and as memory. The fixture
 * gives its tests a built bank, and the helpers below it measure peaks, pitch and rounding error
 * on the stored samples. The parameterised tests run once for each expected name, and the others
 * look at single clips or at the bank as a whole. The later tests synthesise the sounds again as
 * floats and hold the stored clips, and the mix a player would hear, against them. The last test
 * writes the clips to disk, and only when an environment variable asks for it.
 */
#include "scene/sound_bank.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/audio/audio_mixer.hpp"

namespace updraft {
namespace {

// The names the bank must hold, which are also the parameters of the per-clip tests: a sound added
// to the bank needs its name here too. The order does not matter.
const std::vector<std::string> kNames{"game",        "swipeMenu", "swipe", "pop", "cash",    "coin",      "powerUp",
                                      "powerUpDone", "boost",     "glass", "hit", "hitWall", "highscore", "reveal",
                                      "wheel",       "wheelStop", "3",     "2",   "1",       "go"};
// These clips are judged by their seam instead of by silent ends. "wheel" is left out: it has to
// start and end in silence like a one-shot, and a test of its own compares its two ends.
const std::set<std::string> kLoops{"game", "boost"};

class SoundBankTest : public ::testing::Test {
 protected:
  void SetUp() override { bank.Build(); }

  const AudioClip& Clip(const std::string& name) const {
    const AudioClip* clip = bank.Find(name);
    // An ASSERT would not compile here, since it returns without a value. The test fails but runs
    // on, so a reference must still be returned; the clip is static to outlive the call.
    EXPECT_NE(clip, nullptr) << name;
    static const AudioClip empty;
    return clip != nullptr ? *clip : empty;
  }

  SoundBank bank;
};

float MaxAbs(const AudioClip& clip, std::size_t from, std::size_t count) {
  float peak = 0.0f;
  // A range running past the clip is cut at its end, and an empty range gives a peak of 0.
  const std::size_t end = std::min(clip.Size(), from + count);
  for (std::size_t i = from; i < end; ++i) peak = std::max(peak, std::fabs(clip.At(i)));
  return peak;
}

// Pitch from upward zero crossings over the loudest part of a tone; fine for our beeps,
// whose partials never add extra crossings.
float PitchHz(const AudioClip& clip) {
  const std::size_t from = clip.Size() / 5;
  const std::size_t to = clip.Size() / 2;
  int crossings = 0;
  for (std::size_t i = from + 1; i < to; ++i) {
    if (clip.At(i - 1) < 0.0f && clip.At(i) >= 0.0f) ++crossings;
  }
  // Crossings per sample times samples per second. With 10,000 samples at 30,000 Hz the window is
  // 2000 to 5000, and 88 crossings give 88 * 30000 / 3000 = 880 Hz. One crossing more would read
  // 890, so short clips give coarse pitches and the tolerances must allow for that.
  return static_cast<float>(crossings) * static_cast<float>(clip.sampleRate) / static_cast<float>(to - from);
}

// The plain fixture stays free of parameters so that TEST_F can use it; the parameter is mixed in
// only here.
class SoundBankClipTest : public SoundBankTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(SoundBankClipTest, IsAudibleAndWithinFullScale) {
  const AudioClip& clip = Clip(GetParam());
  ASSERT_FALSE(clip.Empty());
  EXPECT_EQ(clip.sampleRate, SoundBank::kSampleRate);
  // Below full scale with room to spare: nothing was clipped when the clip was stored.
  EXPECT_LT(MaxAbs(clip, 0, clip.Size()), 0.99f);
  EXPECT_GT(MaxAbs(clip, 0, clip.Size()), 0.2f) << "too quiet to hear over the music";
}

TEST_P(SoundBankClipTest, OneShotsStartAndEndInSilenceAndLoopsJoin) {
  const AudioClip& clip = Clip(GetParam());
  // Also keeps the unsigned Size() - 1 and Size() - 16 below from wrapping round on a tiny clip.
  ASSERT_GT(clip.Size(), 100u);
  const float first = clip.At(0);
  const float last = clip.At(clip.Size() - 1);
  if (kLoops.contains(GetParam())) {
    // Across the seam the wave moves no more than it does between neighbours anywhere else.
    float steepest = 0.0f;
    for (std::size_t i = 1; i < clip.Size(); ++i) {
      steepest = std::max(steepest, std::fabs(clip.At(i) - clip.At(i - 1)));
    }
    EXPECT_LT(std::fabs(last - first), 0.05f);
    EXPECT_LE(std::fabs(last - first), steepest);
    return;
  }
  EXPECT_LT(std::fabs(first), 1e-3f);
  EXPECT_LT(std::fabs(last), 1e-3f);
  EXPECT_LT(MaxAbs(clip, 0, 16), 0.05f) << "no step at the start";
  EXPECT_LT(MaxAbs(clip, clip.Size() - 16, 16), 0.05f) << "no step at the end";
}

INSTANTIATE_TEST_SUITE_P(Names, SoundBankClipTest, ::testing::ValuesIn(kNames),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           const std::string& name = info.param;
                           // GoogleTest joins this to the test's name, so "3" becomes "count3" and
                           // reads as a word.
                           return std::isdigit(static_cast<unsigned char>(name[0])) ? "count" + name : name;
                         });

TEST_F(SoundBankTest, HasExactlyTheGamesSounds) {
  std::set<std::string> names;
  for (const AudioClip& clip : bank.Clips()) names.insert(clip.name);
  EXPECT_EQ(names, std::set<std::string>(kNames.begin(), kNames.end()));
  // The set above swallows duplicates, so only this count notices a clip stored twice.
  EXPECT_EQ(bank.Clips().size(), kNames.size()) << "no name twice";
}

TEST_F(SoundBankTest, FindIsCaseSensitiveAndNullForUnknownNames) {
  EXPECT_EQ(bank.Find("Coin"), nullptr);
  EXPECT_EQ(bank.Find("coins"), nullptr);
  EXPECT_EQ(bank.Find(""), nullptr);
  ASSERT_NE(bank.Find("coin"), nullptr);
  EXPECT_EQ(bank.Find("coin")->name, "coin");
}

TEST_F(SoundBankTest, MusicLoopLastsSixteenToThirtyTwoSeconds) {
  EXPECT_GE(Clip("game").Length(), 16.0f);
  EXPECT_LE(Clip("game").Length(), 32.0f);
}

TEST_F(SoundBankTest, WheelTicksLoopSeamlesslyToo) {
  const AudioClip& wheel = Clip("wheel");
  EXPECT_LT(std::fabs(wheel.At(wheel.Size() - 1) - wheel.At(0)), 1e-3f);
}

TEST_F(SoundBankTest, EffectsStayShort) {
  for (const AudioClip& clip : bank.Clips()) {
    if (clip.name == "game") continue;
    EXPECT_LE(clip.Length(), 2.5f) << clip.name;
  }
}

TEST_F(SoundBankTest, CountdownSharesOnePitchAndGoIsHigherAndLonger) {
  const float three = PitchHz(Clip("3"));
  EXPECT_NEAR(three, 880.0f, 30.0f);
  EXPECT_NEAR(PitchHz(Clip("2")), three, 5.0f);
  EXPECT_NEAR(PitchHz(Clip("1")), three, 5.0f);
  EXPECT_GT(PitchHz(Clip("go")), 1.5f * three);
  EXPECT_GT(Clip("go").Length(), 2.0f * Clip("1").Length());
}

TEST_F(SoundBankTest, SweepsGoTheRightWay) {
  EXPECT_GT(PitchHz(Clip("powerUp")), 0.0f);
  const AudioClip& up = Clip("powerUp");
  const AudioClip& down = Clip("powerUpDone");
  // Counts upward crossings between two fractions of a clip. The windows compared below each span
  // 15% of the same clip, so their counts compare as pitches do: with 10 crossings in the low
  // window, the high one needs at least 21.
  auto crossingsIn = [](const AudioClip& clip, float from, float to) {
    const auto a = static_cast<std::size_t>(from * static_cast<float>(clip.Size()));
    const auto b = static_cast<std::size_t>(to * static_cast<float>(clip.Size()));
    int crossings = 0;
    for (std::size_t i = a + 1; i < b; ++i) crossings += clip.At(i - 1) < 0.0f && clip.At(i) >= 0.0f;
    return crossings;
  };
  EXPECT_GT(crossingsIn(up, 0.6f, 0.75f), 2 * crossingsIn(up, 0.05f, 0.2f));
  EXPECT_GT(crossingsIn(down, 0.05f, 0.2f), 2 * crossingsIn(down, 0.6f, 0.75f));
}

TEST_F(SoundBankTest, EverySynthesisMakesTheSameSamples) {
  const std::vector<AudioClip> fresh = SoundBank::Synthesise();
  ASSERT_EQ(fresh.size(), bank.Clips().size());
  for (std::size_t i = 0; i < fresh.size(); ++i) {
    EXPECT_EQ(fresh[i].name, bank.Clips()[i].name);
    EXPECT_EQ(fresh[i], bank.Clips()[i]) << fresh[i].name;
  }
}

TEST_F(SoundBankTest, BanksShareClipsThatOutliveThem) {
  const AudioClip* coin = nullptr;
  {
    SoundBank other;
    other.Build();
    // Building again must not append: the count below stays at one clip a name.
    other.Build();
    coin = other.Find("coin");
    EXPECT_EQ(coin, bank.Find("coin"));
    EXPECT_EQ(other.Clips().size(), kNames.size());
  }
  // The voices of a game being torn down may still point at its clips.
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->name, "coin");
}

TEST_F(SoundBankTest, FindBeforeBuildIsNull) {
  SoundBank unbuilt;
  EXPECT_EQ(unbuilt.Find("game"), nullptr);
  EXPECT_TRUE(unbuilt.Clips().empty());
}

// Half the step a block of `samples` may be stored at: the finest power of two that fits
// the block's loudest sample in 127 codes is never coarser than that sample over 63.75.
std::vector<float> HalfSteps(const std::vector<float>& samples) {
  std::vector<float> halves;
  for (std::size_t from = 0; from < samples.size(); from += AudioClip::kBlockSize) {
    float peak = 0.0f;
    const std::size_t end = std::min(samples.size(), from + AudioClip::kBlockSize);
    for (std::size_t i = from; i < end; ++i) peak = std::max(peak, std::fabs(samples[i]));
    // A peak of 0.5 needs a step of 1/128, because 1/256 would take 128 codes. Half that step is
    // 0.003906, just under the 0.5 / 127.5 = 0.003922 allowed here. A silent block gets 0, so it
    // must come back as silence.
    halves.push_back(peak / 127.5f);
  }
  return halves;
}

// What the player hears is the mix; storing clips in 8-bit blocks must leave it as the float
// synthesis sounded, within each block's own rounding, through the fade-in and to the end.
TEST_F(SoundBankTest, EveryClipMixesAsItsFloatSynthesisWithinItsBlocksRounding) {
  const std::vector<SoundBank::Rendered> floats = SoundBank::SynthesiseFloats();
  ASSERT_EQ(floats.size(), bank.Clips().size());
  constexpr int kBlock = 1024;
  std::vector<float> stereo(2 * kBlock);
  for (std::size_t c = 0; c < floats.size(); ++c) {
    const SoundBank::Rendered& rendered = floats[c];
    const AudioClip& clip = bank.Clips()[c];
    ASSERT_EQ(rendered.name, clip.name);
    ASSERT_EQ(rendered.samples.size(), clip.Size()) << clip.name;
    const std::vector<float> halfSteps = HalfSteps(rendered.samples);
    // A new mixer for each clip, running at the clips' own rate, so that frame i of the output is
    // sample i of the clip and the fade-in starts at the first one.
    AudioMixer mixer(SoundBank::kSampleRate);
    const AudioMixer::VoiceId voice = mixer.CreateVoice();
    mixer.SetClip(voice, &clip);
    mixer.Play(voice);
    // Lower than any excess a clip within full scale can give, so the first sample replaces it.
    float worstExcess = -1.0f;
    std::size_t worstAt = 0;
    for (std::size_t done = 0; done < rendered.samples.size(); done += kBlock) {
      mixer.Mix(stereo.data(), kBlock);
      // The last block may be partly filled: 2500 samples take three mixes, and only 452 frames of
      // the third are compared.
      for (std::size_t f = 0; f < kBlock && done + f < rendered.samples.size(); ++f) {
        const std::size_t i = done + f;
        // A NaN would make the comparison with the worst excess false and so slip through
        // unnoticed.
        ASSERT_TRUE(std::isfinite(rendered.samples[i])) << clip.name << " at " << i;
        const float fade = std::min(1.0f, static_cast<float>(i + 1) / AudioMixer::kRampFrames);
        const float wanted = rendered.samples[i] * fade;
        // The clip is mono and the output interleaved: frame f lies at 2f and 2f + 1, and both
        // channels must carry the sample at full volume.
        const float error = std::max(std::fabs(stereo[2 * f] - wanted), std::fabs(stereo[2 * f + 1] - wanted));
        // The block's rounding, plus the float arithmetic of the fade.
        const float excess = error - (halfSteps[i / AudioClip::kBlockSize] + 1e-6f);
        if (excess > worstExcess) std::tie(worstExcess, worstAt) = std::pair(excess, i);
      }
    }
    EXPECT_LE(worstExcess, 0.0f) << clip.name << " at sample " << worstAt;
    // By now at least as many frames were mixed as the clip has samples. The looping sounds are
    // played once here as well.
    EXPECT_FALSE(mixer.IsPlaying(voice)) << clip.name << " plays on past its samples";
  }
}

// Ratio of signal power to error power in decibels; 46 dB is a power ratio of about 40,000. The
// clip must have at least as many samples as `wanted`, which the caller checks first.
double SignalToNoiseDb(const std::vector<float>& wanted, const AudioClip& clip) {
  double signal = 0.0;
  double noise = 0.0;
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    const double error = static_cast<double>(clip.At(i)) - static_cast<double>(wanted[i]);
    signal += static_cast<double>(wanted[i]) * static_cast<double>(wanted[i]);
    noise += error * error;
  }
  return 10.0 * std::log10(signal / noise);
}

TEST_F(SoundBankTest, StoredMusicKeepsItsFloatRenderingWellAboveTheNoise) {
  const std::vector<SoundBank::Rendered> floats = SoundBank::SynthesiseFloats();
  const auto music = std::find_if(floats.begin(), floats.end(), [](const auto& r) { return r.name == "game"; });
  ASSERT_NE(music, floats.end());
  ASSERT_EQ(music->samples.size(), Clip("game").Size());
  // 47.0 dB measured: about what 8-bit codes give a loud mix.
  EXPECT_GT(SignalToNoiseDb(music->samples, Clip("game")), 46.0);
}

// The bank is held for the whole run: about a byte a sample, not the two it once took.
// 1,795,188 samples measured, in 1,907,398 bytes (3,590,376 at two bytes a sample).
TEST_F(SoundBankTest, ClipsTakeLittleMoreThanAByteASample) {
  std::size_t samples = 0;
  std::size_t bytes = 0;
  for (const AudioClip& clip : bank.Clips()) {
    samples += clip.Size();
    bytes += clip.Bytes();
  }
  ASSERT_GT(samples, 0u);
  // The measured bank takes 1.0625 bytes a sample. This limit catches costlier storage, the next
  // one a bank grown by longer or additional clips.
  EXPECT_LE(static_cast<double>(bytes), 1.07 * static_cast<double>(samples));
  EXPECT_LE(bytes, 1'950'000u) << "the bank is all held at once";
}

// For listening while tuning sounds: UPDRAFT_SOUND_DIR=/tmp/sounds writes one WAV a clip.
void WriteWav(const AudioClip& clip, const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  // A failure here leaves only this function, so the caller still tries the remaining clips.
  ASSERT_NE(file, nullptr) << path;
  auto u32 = [&](std::uint32_t v) { std::fwrite(&v, 4, 1, file); };
  auto u16 = [&](std::uint16_t v) { std::fwrite(&v, 2, 1, file); };
  const auto bytes = static_cast<std::uint32_t>(clip.Size() * 2);
  std::fwrite("RIFF", 1, 4, file);
  // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for the
  // data header make 36. A clip of 1000 samples writes 2036 here and 2044 bytes in all.
  u32(36 + bytes);
  std::fwrite("WAVEfmt ", 1, 8, file);
  // The format chunk has 16 bytes: PCM, one channel, sample rate, bytes a second, bytes a frame
  // and bits a sample, in this fixed order.
  u32(16);
  u16(1);
  u16(1);
  u32(static_cast<std::uint32_t>(clip.sampleRate));
  u32(static_cast<std::uint32_t>(clip.sampleRate * 2));
  u16(2);
  u16(16);
  std::fwrite("data", 1, 4, file);
  u32(bytes);
  for (std::size_t i = 0; i < clip.Size(); ++i) {
    // 0.5 becomes 16384. Samples must stay within -1 to 1 to fit 16 bits; the cast to unsigned
    // keeps the bit pattern of negative ones.
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clip.At(i) * 32767.0f))));
  }
  std::fclose(file);
}

TEST_F(SoundBankTest, WritesWavFilesWhenAskedTo) {
  const char* dir = std::getenv("UPDRAFT_SOUND_DIR");
  if (dir == nullptr) GTEST_SKIP() << "set UPDRAFT_SOUND_DIR to listen to the bank";
  // The directory must already exist, as fopen does not create it; files of the same name are
  // overwritten.
  for (const AudioClip& clip : bank.Clips()) WriteWav(clip, std::string(dir) + "/" + clip.name + ".wav");
}

}  // namespace
}  // namespace updraft
