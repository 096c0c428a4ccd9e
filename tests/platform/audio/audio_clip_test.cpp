#include "platform/audio/audio_clip.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace updraft {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct CodecCase {
  std::string what;
  std::vector<float> stored;
  std::vector<float> decoded;
  float tolerance;  // how far each decoded sample may be from the one wanted
};

void PrintTo(const CodecCase& c, std::ostream* out) {
  *out << c.what;
}

std::vector<float> Quiet(float loud) {
  std::vector<float> block{loud};
  for (int i = 1; i < 16; ++i) block.push_back(0.003f * static_cast<float>(i % 5 - 2));
  return block;
}

class AudioClipCodecTest : public ::testing::TestWithParam<CodecCase> {};

TEST_P(AudioClipCodecTest, DecodesEachSampleAsStored) {
  const CodecCase& c = GetParam();
  const AudioClip clip = AudioClip::FromFloats("case", c.stored, 44100);
  ASSERT_EQ(clip.Size(), c.decoded.size());
  for (std::size_t i = 0; i < c.decoded.size(); ++i) {
    if (c.tolerance == 0.0f) {
      EXPECT_EQ(clip.At(i), c.decoded[i]) << "sample " << i;
    } else {
      EXPECT_NEAR(clip.At(i), c.decoded[i], c.tolerance) << "sample " << i;
    }
  }
}

// A 0.9 peak is stored in steps of 1/128, so its quiet neighbours keep half of that; the
// block after it is quiet again and gets its own fine step back.
CodecCase LoudAmongQuiet() {
  std::vector<float> samples = Quiet(0.9f);
  for (int i = 0; i < 16; ++i) samples.push_back(0.0005f * static_cast<float>(i % 3 - 1));
  return {"loud_among_quiet", samples, samples, 1.0f / 256};
}

CodecCase QuietAfterLoud() {
  std::vector<float> samples(16, -0.75f);  // exact in steps of 1/128
  for (int i = 0; i < 16; ++i) samples.push_back(0.0004f + 0.00001f * static_cast<float>(i));
  return {"quiet_after_loud_keeps_fine_steps", samples, samples, 0.0005f / 127.5f};
}

// 21 samples: a whole block and five more in a block of their own.
CodecCase PartialLastBlock() {
  std::vector<float> samples;
  for (int i = 0; i < 21; ++i) samples.push_back(i < 16 ? 0.5f : 0.01f * static_cast<float>(i - 15));
  return {"partial_last_block", samples, samples, 0.05f / 127.5f};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AudioClipCodecTest,
    ::testing::Values(
        CodecCase{"silence_is_exact", std::vector<float>(40, 0.0f), std::vector<float>(40, 0.0f), 0.0f},
        CodecCase{"silent_block_beside_loud_one",
                  [] {
                    auto s = std::vector<float>(16, 0.7f);
                    s.resize(32, 0.0f);
                    return s;
                  }(),
                  [] {
                    auto s = std::vector<float>(16, 0.7f);
                    s.resize(32, 0.0f);
                    return s;
                  }(),
                  1.0f / 256},
        CodecCase{"full_scale_and_beyond_clamp",
                  {1.0f, -1.0f, 3.0f, -3.0f, kInfinity, -kInfinity, 1.0001f, -1e9f},
                  {1.0f, -1.0f, 1.0f, -1.0f, 1.0f, -1.0f, 1.0f, -1.0f},
                  0.0f},
        // 0.998 × 128 rounds to 128, one past the largest code: it must go to the coarser step,
        // not wrap to a negative one.
        CodecCase{"peak_that_rounds_past_the_codes", {0.998f, -0.998f, 0.25f}, {0.998f, -0.998f, 0.25f}, 1.0f / 128},
        CodecCase{"nan_is_silence", {kNaN, 0.5f, -kNaN, -0.25f}, {0.0f, 0.5f, 0.0f, -0.25f}, 0.0f},
        CodecCase{
            "powers_of_two_are_exact", {0.5f, -0.25f, 0.125f, 1.0f / 64}, {0.5f, -0.25f, 0.125f, 1.0f / 64}, 0.0f},
        LoudAmongQuiet(), QuietAfterLoud(), PartialLastBlock()),
    [](const ::testing::TestParamInfo<CodecCase>& info) { return info.param.what; });

// Over every loudness a sound has, from full scale down to far below hearing, each sample
// stays within half its block's step, the finest that fits the block's peak in 127 codes,
// down to the finest step there is.
TEST(AudioClipTest, EveryBlockKeepsHalfAStepOfItsOwnPeak) {
  const float finestHalfStep = std::ldexp(1.0f, -AudioClip::kFinestShift - 1);
  std::vector<float> samples;
  float level = 1.0f;
  for (int block = 0; block < 400; ++block) {
    for (int i = 0; i < 16; ++i) samples.push_back(level * std::sin(0.37f * static_cast<float>(block * 16 + i)));
    level *= 0.955f;
  }
  const AudioClip clip = AudioClip::FromFloats("sweep", samples, 44100);
  for (std::size_t from = 0; from < samples.size(); from += 16) {
    float peak = 0.0f;
    for (std::size_t i = from; i < from + 16; ++i) peak = std::max(peak, std::fabs(samples[i]));
    for (std::size_t i = from; i < from + 16; ++i) {
      ASSERT_LE(std::fabs(clip.At(i) - samples[i]), std::max(peak / 127.5f, finestHalfStep))
          << "sample " << i << " peak " << peak;
    }
  }
}

TEST(AudioClipTest, TakesAByteASamplePlusOneABlock) {
  EXPECT_EQ(AudioClip::FromFloats("a", std::vector<float>(33, 0.1f), 44100).Bytes(), 33u + 3u);
  EXPECT_EQ(AudioClip::FromFloats("b", std::vector<float>(32, 0.1f), 44100).Bytes(), 32u + 2u);
  const AudioClip empty = AudioClip::FromFloats("c", {}, 44100);
  EXPECT_TRUE(empty.Empty());
  EXPECT_EQ(empty.Bytes(), 0u);
  EXPECT_FLOAT_EQ(empty.Length(), 0.0f);
}

TEST(AudioClipTest, ClipsAreEqualOnlyWithTheSameSamples) {
  std::vector<float> samples(40, 0.3f);
  const AudioClip a = AudioClip::FromFloats("a", samples, 44100);
  EXPECT_EQ(a, AudioClip::FromFloats("a", samples, 44100));
  samples[37] = 0.31f;
  EXPECT_NE(a, AudioClip::FromFloats("a", samples, 44100));
  EXPECT_NE(a, AudioClip::FromFloats("a", std::vector<float>(40, 0.3f), 22050));
}

}  // namespace
}  // namespace updraft
