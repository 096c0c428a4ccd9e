#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace updraft {

class ScenarioRunner;
struct ScenarioCommand;

// One value after a scenario verb, as the usage names it, and what it may be.
struct ScenarioArg {
  enum class Kind { Word, Choice, KeyName, Path, Number, Whole, Operation };
  std::string_view label;  // as the usage writes it, e.g. SECONDS; empty: no value
  Kind kind = Kind::Word;
  double min = 0;  // Number: the range, both ends allowed unless `aboveMin`
  double max = 0;
  bool aboveMin = false;
  std::int64_t wholeMin = 0;  // Whole: the range, both ends allowed
  std::int64_t wholeMax = 0;
  std::string_view choices;  // Choice: "lost|gained"

  // Empty when `text` is allowed; else what is wrong with it, naming the allowed values.
  std::string Check(std::string_view text) const;
};

// One row of the scenario language: how a line is written, what its values may be and what it
// does. The checker and the runner both read the same rows.
struct ScenarioVerb {
  static constexpr std::size_t kMaxArgs = 5;

  std::string_view name;  // "wait", or a verb and its form: "profile set"
  std::array<ScenarioArg, kMaxArgs> args{};
  // Whether the line needs the scene running: a script's first such line starts it.
  bool needsScene = true;
  // Carries the line out between frames: 0 goes on, 1 an expect failed, 2 it could not be done.
  int (*run)(ScenarioRunner& runner, const ScenarioCommand& command) = nullptr;

  std::size_t ArgCount() const;
  std::string Usage() const;  // "drag X1 Y1 X2 Y2 SECONDS"
  // Checks the values after the name and keeps the numbers in the command; empty when the
  // line is well formed, else what is wrong with which value.
  std::string Check(ScenarioCommand& command) const;
};

}  // namespace updraft
