#pragma once

#include <string>
#include <vector>

#include "faults/scratch_folder.hpp"

namespace updraft {

// The game binary run to its end from a scratch folder of its own, for what only the whole
// program shows: its exit code and what it prints. Runs are short, so the built binary is run
// where it is rather than copied.
class GameRun {
 public:
  struct Result {
    bool exited = false;  // false: ended by a signal
    int code = -1;
    std::string out;
    std::string err;
  };

  explicit GameRun(const std::string& name);
  bool Found() const { return !binary.empty(); }
  const std::string& Looked() const { return looked; }
  const ScratchFolder& Scratch() const { return scratch; }
  // A file in the scratch folder holding `text`; its path.
  std::string Write(const std::string& name, const std::string& text) const;
  Result Run(const std::vector<std::string>& args) const;

 private:
  ScratchFolder scratch;
  std::string looked;
  std::string binary;
};

}  // namespace updraft
