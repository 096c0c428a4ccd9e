#include "platform/services/log.hpp"

#include <cstdio>
#include <utility>

namespace updraft {

void Log::Info(std::string_view line) { Add("info", line, echo); }

void Log::Warning(std::string_view line) { Add("warning", line, true); }

void Log::Error(std::string_view line) { Add("error", line, true); }

bool Log::Contains(std::string_view fragment) const {
  for (const std::string& line : lines) {
    if (line.find(fragment) != std::string::npos) return true;
  }
  return false;
}

void Log::Add(std::string_view level, std::string_view line, bool toStderr) {
  // Reuse the oldest line's buffer once the ring is full, so a chatty log stops allocating.
  std::string entry;
  if (lines.size() >= kMaxLines) {
    entry = std::move(lines.front());
    lines.pop_front();
  }
  entry.assign(level);
  entry.append(": ");
  entry.append(line);
  // One entry is one line on stderr and in `dump log`, whatever the caller passed.
  for (char& c : entry) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  if (toStderr) std::fprintf(stderr, "updraft: %.*s\n", static_cast<int>(entry.size()), entry.data());
  lines.push_back(std::move(entry));
}

}  // namespace updraft
