#pragma once

#include <cstdint>
#include <variant>
#include <vector>

namespace updraft {

// How each of the game's sounds is made from the synthesiser's parts. A recipe renders its
// sound in floats at whatever level falls out; the sound table sets the level and whether it
// loops. Recipes with fields are played more than once in the table with other values.

struct Music {  // the menu and run loop, a whole piece with its own score
  std::vector<float> Render() const;
};
struct Whoosh {  // air rushing past: a swept band of noise with a darker layer under it
  float seconds;
  float fromHz;
  float toHz;
  float q;
  float peakAt;  // share of the length where the swell is loudest
  std::uint32_t seed;
  std::vector<float> Render() const;
};
struct Pop {  // a quick rising blip
  std::vector<float> Render() const;
};
struct Till {  // a drawer's rattle and a two-note ring
  std::vector<float> Render() const;
};
struct Chime {  // two bright notes, a fourth apart
  std::vector<float> Render() const;
};
struct Sweep {  // a gliding, wobbling tone with a fifth above it
  float seconds;
  float fromHz;
  float toHz;
  std::vector<float> Render() const;
};
struct Engine {  // two seconds of rushing air over a drone, joined into a loop
  std::vector<float> Render() const;
};
struct Shatter {  // a crack of noise and scattered shards
  std::vector<float> Render() const;
};
struct Thud {  // a falling thump, driven a little, with noise at its start
  float seconds;
  float fromHz;
  float toHz;
  float noiseHz;
  std::vector<float> Render() const;
};
struct Fanfare {  // a three-note pickup into a held chord
  std::vector<float> Render() const;
};
struct Shimmer {  // a swelling pad under a rising run of bells
  std::vector<float> Render() const;
};
struct Ticks {  // eight even ticks that loop
  std::vector<float> Render() const;
};
struct SlowingTicks {  // ticks that slow down and land on a bell
  std::vector<float> Render() const;
};
struct Beep {  // one plain note
  int note;    // MIDI note number
  float seconds;
  std::vector<float> Render() const;
};

using SoundRecipe = std::variant<Music, Whoosh, Pop, Till, Chime, Sweep, Engine, Shatter, Thud, Fanfare, Shimmer, Ticks,
                                 SlowingTicks, Beep>;

inline std::vector<float> Render(const SoundRecipe& recipe) {
  return std::visit([](const auto& r) { return r.Render(); }, recipe);
}

}  // namespace updraft
