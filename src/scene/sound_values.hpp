#pragma once

// The game's twenty sounds: the name each is played by, the recipe that makes it with its
// values, the level it is brought to, and whether it loops. A sound designer tunes them here;
// the recipes themselves are in sound_recipes.cpp and music.cpp.

#include <array>
#include <string_view>

#include "scene/sound_recipes.hpp"

namespace updraft::values {

struct SoundEntry {
  std::string_view name;
  SoundRecipe recipe;
  float peak;  // the loudest sample, of full scale
  bool loops;  // loops join seamlessly; one-shots fade in and out over a few milliseconds
};

inline constexpr std::array<SoundEntry, 20> sounds{{
    {"game", Music{}, 0.72f, true},
    {"swipeMenu", Whoosh{.seconds = 0.34f, .fromHz = 450.0f, .toHz = 2200.0f, .q = 1.6f, .peakAt = 0.45f, .seed = 11},
     0.4f, false},
    {"swipe", Whoosh{.seconds = 0.16f, .fromHz = 900.0f, .toHz = 4200.0f, .q = 1.8f, .peakAt = 0.3f, .seed = 13}, 0.45f,
     false},
    {"pop", Pop{}, 0.6f, false},
    {"cash", Till{}, 0.6f, false},
    {"coin", Chime{}, 0.55f, false},
    {"powerUp", Sweep{.seconds = 0.7f, .fromHz = 330.0f, .toHz = 1320.0f}, 0.5f, false},
    {"powerUpDone", Sweep{.seconds = 0.6f, .fromHz = 1100.0f, .toHz = 280.0f}, 0.45f, false},
    {"boost", Engine{}, 0.45f, true},
    {"glass", Shatter{}, 0.55f, false},
    {"hit", Thud{.seconds = 0.45f, .fromHz = 140.0f, .toHz = 42.0f, .noiseHz = 450.0f}, 0.8f, false},
    {"hitWall", Thud{.seconds = 0.22f, .fromHz = 230.0f, .toHz = 90.0f, .noiseHz = 1200.0f}, 0.6f, false},
    {"highscore", Fanfare{}, 0.55f, false},
    {"reveal", Shimmer{}, 0.5f, false},
    {"wheel", Ticks{}, 0.5f, true},
    {"wheelStop", SlowingTicks{}, 0.55f, false},
    // One timbre and pitch for the count, an octave up and held longer for the start.
    {"3", Beep{.note = 81, .seconds = 0.18f}, 0.5f, false},
    {"2", Beep{.note = 81, .seconds = 0.18f}, 0.5f, false},
    {"1", Beep{.note = 81, .seconds = 0.18f}, 0.5f, false},
    {"go", Beep{.note = 93, .seconds = 0.5f}, 0.5f, false},
}};

}  // namespace updraft::values
