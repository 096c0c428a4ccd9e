#pragma once

#include "app/command_line.hpp"

namespace updraft {

// Plays the game as the options say: in a window, or headless; with a scenario script and a
// screenshot at the end when asked. Returns the process exit code.
int RunApp(const Options& options);

}  // namespace updraft
