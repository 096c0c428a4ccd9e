#pragma once

#include <cstdint>

#include "app/autoplay_bot.hpp"
#include "app/game_host.hpp"

namespace updraft::bench {

inline constexpr float kBotFrame = 1.0f / 60.0f;

// Repeatable, silent services for a bot's run on the given seed; the caller picks the profile.
inline HostOptions BotHostOptions(std::uint64_t seed) {
  HostOptions o;
  o.repeatable = true;
  o.silent = true;
  o.seed = seed;
  return o;
}

// Frames, as the app runs them, until the bot's first run has ended or `maxFrames` have passed;
// returns the frames played.
inline long PlayFirstRun(GameHost& host, AutoplayBot& bot, long maxFrames) {
  long frames = 0;
  while (bot.RunsEnded() == 0 && frames < maxFrames) {
    bot.BeforeFrame();
    host.Frame(kBotFrame);
    host.GetScene().input.BeginFrame();
    ++frames;
  }
  return frames;
}

}  // namespace updraft::bench
