#pragma once

#include <span>
#include <string>
#include <vector>

#include "app/scenario_verb.hpp"

namespace updraft {

// The scenario language: one row a verb (or a verb's form, such as "clock set").
class ScenarioVerbs {
 public:
  struct Match {
    const ScenarioVerb* verb = nullptr;  // null: `wrong` says why
    std::size_t nameWords = 0;           // how many of the words the verb's name took
    std::string wrong;
  };

  static std::span<const ScenarioVerb> All();
  // The row a line's words start with.
  static Match Find(const std::vector<std::string>& words);
};

}  // namespace updraft
