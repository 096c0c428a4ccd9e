/*
 * Runs a scenario's commands in order and stops at the first non-zero code or once the window has
 * closed. Verbs change `started` and `closed` through Start and Frames, and Run reads `closed`
 * after each command.
 */
#include "app/scenario_runner.hpp"

#include <ostream>

#include "app/scenario_verb.hpp"

namespace updraft {

ScenarioRunner::ScenarioRunner(const Scenario& s, GameHost& h, FrameDriver& f, std::ostream& o, std::ostream& e)
    : scenario(s), host(h), frames(f), out(o), err(e) {}

int ScenarioRunner::Run() {
  for (const ScenarioCommand& c : scenario.commands) {
    if (c.verb->needsScene) Start();
    const int code = c.verb->run(*this, c);
    if (code != 0) return code;
    if (closed) return 0;
  }
  // A script that is empty or has only lines that run without the scene still gets it started
  // here.
  Start();
  return 0;
}

int ScenarioRunner::Report(const ScenarioCommand& c, const std::string& what, int code) {
  err << scenario.file << ":" << c.line << ": " << what << "\n";
  return code;
}

void ScenarioRunner::Start() {
  if (started) return;
  started = true;
  frames.Begin();
}

bool ScenarioRunner::Frames(long count) {
  if (!frames.RunFrames(count)) closed = true;
  return !closed;
}

}  // namespace updraft
