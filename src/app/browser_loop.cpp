#include "app/browser_loop.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <string>
#include <utility>

#include "app/game_host.hpp"
#include "app/state_dump.hpp"

namespace updraft {
namespace {

GameHost* browserHost = nullptr;
std::function<bool()> browserFrame;

void OneBrowserFrame(void*) {
  if (!browserFrame()) emscripten_cancel_main_loop();
}

}  // namespace

void BrowserLoop::Run(GameHost& host, std::function<bool()> frame) {
  browserHost = &host;
  browserFrame = std::move(frame);
  // 0 frames a second: the browser's own display rate (requestAnimationFrame).
  emscripten_set_main_loop_arg(OneBrowserFrame, nullptr, 0, 1);
}

}  // namespace updraft

// The page's tests read the game as the scenarios do (`dump state`, `dump prefs`): one JSON
// object, valid until the next call; "null" before the game has started.
extern "C" EMSCRIPTEN_KEEPALIVE const char* UpdraftDumpState() {
  static std::string json;
  json = updraft::browserHost ? updraft::DumpState(*updraft::browserHost).ToJson() : "null";
  return json.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* UpdraftDumpPrefs() {
  static std::string json;
  json = updraft::browserHost ? updraft::DumpPrefs(updraft::browserHost->Prefs()).ToJson() : "null";
  return json.c_str();
}

#else

namespace updraft {

void BrowserLoop::Run(GameHost&, std::function<bool()>) {}

}  // namespace updraft

#endif
