#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace updraft {

struct ScenarioVerb;

// One line of a scenario script, checked when the file is read.
struct ScenarioCommand {
  int line = 0;
  const ScenarioVerb* verb = nullptr;  // its row in the scenario language
  std::vector<std::string> args;       // the words after the verb's name
  std::vector<double> numbers;         // its numbers, in order, each within its range
  std::int64_t whole = 0;              // its whole number (a tick count, a profile int, frames)
};

// A scenario: a text file of one command a line, run in order between frames.
// Blank lines and lines starting with '#' are skipped.
struct Scenario {
  static constexpr std::size_t kMaxBytes = 1024 * 1024;

  std::string file;
  std::vector<ScenarioCommand> commands;

  // Reads and checks the whole file (a regular file of at most kMaxBytes); on a fault `error`
  // is "FILE:LINE: the line: what is wrong (usage: ...)", or "FILE: why it cannot be read".
  static std::optional<Scenario> Load(const std::string& path, std::string& error);
  static std::optional<Scenario> Parse(const std::string& name, const std::string& text, std::string& error);
};

}  // namespace updraft
