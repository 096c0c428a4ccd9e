#include "faults/session_script.hpp"

#include <sstream>

namespace updraft {

std::string SessionScript::Make(std::mt19937& rng, int runs, double idleAfter) {
  std::ostringstream s;
  auto frame = [&s](const char* command) { s << command << "\ndump prefs\n"; };
  s << "start\ndump prefs\n";
  for (int i = 0; i < 60; ++i) frame("frames 1");  // the main menu comes up
  // A press runs no frame: the frame after it commits what the click wrote.
  s << "press GameManager.StartGame\n";
  frame("frames 1");
  for (int run = 0; run < runs; ++run) {
    if (run > 0) {
      frame("key C");
      for (int i = 0; i < 40; ++i) frame("frames 1");  // the restart wipe
    }
    // Moves go out one column and back, never twice the same way: a wall bump is a death of its own.
    bool outLeft = false;
    const int playFrames = 60 + static_cast<int>(rng() % 120);
    for (int i = 0; i < playFrames; ++i) {
      const std::uint32_t pick = rng() % 100;
      if (pick >= 90) {
        frame(outLeft ? "key Right" : "key Left");
        outLeft = !outLeft;
      } else {
        frame(pick < 60 ? "frames 1" : "key H");
      }
    }
    frame("key X");
    for (int i = 0; i < 140; ++i) frame("frames 1");  // the death menu opens
  }
  if (idleAfter > 0) s << "wait " << idleAfter << "\n";
  return s.str();
}

std::vector<std::string> SessionScript::PrintedLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', from)) {
    lines.push_back(text.substr(from, end - from));
    from = end + 1;
  }
  return lines;
}

std::int64_t SessionScript::IntField(const std::string& json, std::string_view key) {
  const std::string quoted = "\"" + std::string(key) + "\":";
  const std::size_t at = json.find(quoted);
  if (at == std::string::npos) return 0;
  return std::stoll(json.substr(at + quoted.size()));
}

}  // namespace updraft
