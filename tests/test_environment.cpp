#include <cstdlib>

namespace {

// The tests draw off screen and play into silence: SDL must never reach for a real display or
// sound card, however the binary is started. A driver set by hand still wins.
const bool kDummyDrivers = [] {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();

}  // namespace
