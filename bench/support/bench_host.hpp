#pragma once

#include <memory>

#include "app/game_host.hpp"

namespace updraft {

// The real scene on repeatable services (in-memory profile, fake clock, scripted adverts and
// store, no sound device), begun and ready for frames.
inline std::unique_ptr<GameHost> MakeBenchHost() {
  HostOptions o;
  o.memoryProfile = true;
  o.repeatable = true;
  o.silent = true;
  auto host = std::make_unique<GameHost>(o);
  host->Begin();
  return host;
}

}  // namespace updraft
