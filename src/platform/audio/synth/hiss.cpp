/*
 * Renders filtered noise block by block and adds it to the buffer. Each sample is drawn from the
 * seeded generator, run through the filter and scaled by the envelope before the cursor places the
 * block. Noise, filter and envelope carry state, so samples must be produced in order.
 */
#include "platform/audio/synth/hiss.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "platform/audio/synth/envelope_run.hpp"
#include "platform/audio/synth/noise.hpp"
#include "platform/audio/synth/sample_cursor.hpp"
#include "platform/audio/synth/synth_basics.hpp"

namespace updraft::synth {

void AddHiss(std::vector<float>& out, const Hiss& hiss, bool wrap) {
  constexpr int kRetune = 32;  // the cutoff moves slowly; a tan per sample would be waste
  static_assert(kBlock % kRetune == 0);
  SampleCursor cursor(out, hiss.start, wrap);
  EnvelopeRun envelope(hiss.envelope, hiss.length);
  Noise noise{hiss.seed * 2654435761u + 12345u};
  StateVariableFilter svf;
  const Filter filter = hiss.filter;
  const float sweep = hiss.sweepToHz > 0.0f ? hiss.sweepToHz / hiss.hz : 1.0f;
  std::array<float, kBlock> gains{};
  std::array<float, kBlock> block{};
  for (int done = 0; done < hiss.length; done += kBlock) {
    const int count = std::min(kBlock, hiss.length - done);
    envelope.Fill(done, count, gains.data());
    for (int j = 0; j < count; ++j) {
      const int i = done + j;
      // Sample 0 passes this test, so the filter is tuned before it first runs.
      if (i % kRetune == 0) {
        const float t = static_cast<float>(i) / static_cast<float>(std::max(1, hiss.length - 1));
        const float seconds = static_cast<float>(i) / kRate;
        const float wobble = hiss.wobbleDepth * std::sin(2.0f * kPi * hiss.wobbleHz * seconds);
        // The sweep is even in octaves: from 1000 to 4000 Hz the ratio is 4, and halfway, before
        // any wobble, 4^0.5 gives 2000 Hz.
        svf.Tune(hiss.hz * std::pow(sweep, t) * std::exp2(wobble), hiss.q);
      }
      const float sample = svf.Run(noise.Next(), filter);
      block[static_cast<std::size_t>(j)] = hiss.gain * gains[static_cast<std::size_t>(j)] * sample;
    }
    if (!cursor.Add(block.data(), count)) return;
  }
}

}  // namespace updraft::synth
