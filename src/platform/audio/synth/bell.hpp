#pragma once

#include <vector>

namespace updraft::synth {

// A struck bar at `start`: a fundamental with the slightly stretched partials that make it
// ring for about `seconds`.
void AddBell(std::vector<float>& out, int start, float hz, float seconds, float gain);

}  // namespace updraft::synth
