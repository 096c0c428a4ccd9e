#pragma once

namespace updraft {

class ScenarioRunner;
struct ScenarioCommand;

// `expect PATH OP VALUE`: numbers compare as numbers (within 1e-4), true/false as booleans,
// anything else as text; `has` looks for an item of a list. 0 when it holds, else 1 with what
// was seen.
int ScenarioExpect(ScenarioRunner& runner, const ScenarioCommand& c);

}  // namespace updraft
