#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace updraft {

// One line of a scenario script, checked when the file is read.
struct ScenarioCommand {
  int line = 0;
  std::string verb;               // "wait", "press", "expect", ...
  std::vector<std::string> args;  // the words after it
  double number = 0;              // the parsed number of wait/frames/clock advance/tilt/hold
  std::int64_t ticks = 0;         // clock set: a tick count keeps every digit
  std::vector<double> coords;     // tap and drag
};

// A scenario: a text file of one command a line, run in order between frames.
// Blank lines and lines starting with '#' are skipped.
struct Scenario {
  std::string file;
  std::vector<ScenarioCommand> commands;

  // Reads and checks the whole file; on a fault `error` is "FILE:LINE: what was expected".
  static std::optional<Scenario> Load(const std::string& path, std::string& error);
  static std::optional<Scenario> Parse(const std::string& name, const std::string& text, std::string& error);
};

}  // namespace updraft
