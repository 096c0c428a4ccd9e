#pragma once

#include <cstdint>

namespace updraft {

// The clocks of one scene. Game time is frame time scaled by `timeScale`; real time is not.
struct Time {
  float deltaTime = 0;          // game seconds of this frame
  float unscaledDeltaTime = 0;  // real seconds of this frame
  double time = 0;              // game seconds since the scene started
  double realtime = 0;          // real seconds since the scene started
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;  // one physics step, in game seconds
  double fixedTime = 0;
  std::uint64_t frameCount = 0;
  bool inPhysicsStep = false;  // physics hooks see deltaTime == fixedDeltaTime
};

}  // namespace updraft
