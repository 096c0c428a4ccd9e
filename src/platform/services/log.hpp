#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace updraft {

// The debug log: keeps the most recent lines for `dump log` and the tests, and mirrors
// warnings and errors to stderr so a player's bug report has them. Main thread only.
class Log {
 public:
  static constexpr std::size_t kMaxLines = 1000;

  void Info(std::string_view line);
  void Warning(std::string_view line);
  void Error(std::string_view line);

  // Stored lines carry their level, e.g. "warning: texture missing".
  const std::deque<std::string>& Lines() const { return lines; }
  bool Contains(std::string_view fragment) const;
  void Clear() { lines.clear(); }

  // Info lines are quiet by default so a normal run keeps stderr for real problems.
  void SetEcho(bool echoInfo) { echo = echoInfo; }

 private:
  void Add(std::string_view level, std::string_view line, bool toStderr);

  std::deque<std::string> lines;
  bool echo = false;
};

}  // namespace updraft
