#pragma once

#include <functional>

namespace updraft {

class GameHost;

// True in the browser build: where a loop may not wait or sleep, since the page's frames pace it.
#ifdef __EMSCRIPTEN__
inline constexpr bool kInBrowser = true;
#else
inline constexpr bool kInBrowser = false;
#endif

// In the browser the page's animation frames drive the game: main hands its frame over and the
// browser calls it once a display frame. Outside the browser there is no such loop.
class BrowserLoop {
 public:
  // Calls `frame` on each animation frame until it returns false. In the browser it does not
  // return: main's stack, with the game on it, stays as it is for the page's lifetime.
  static void Run(GameHost& host, std::function<bool()> frame);
};

}  // namespace updraft
