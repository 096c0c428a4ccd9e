#pragma once

#include <iosfwd>
#include <string>

#include "app/scenario.hpp"

namespace updraft {

class GameHost;

// What the runner needs from the app: frames run the way the app runs them (a window, or
// headless at the fixed step).
class FrameDriver {
 public:
  virtual ~FrameDriver() = default;
  virtual void Begin() = 0;
  virtual bool RunFrames(long count) = 0;  // false when the player closed the window
};

// Runs a scenario's commands in order between frames, each by its verb's row. Exit codes: 0 all
// passed, 1 an expect failed (what was seen is printed), 2 a command could not be carried out.
class ScenarioRunner {
 public:
  ScenarioRunner(const Scenario& scenario, GameHost& host, FrameDriver& frames, std::ostream& out,
                 std::ostream& err);
  int Run();
  bool Started() const { return started; }

  // What the verbs' rows reach.
  GameHost& Host() { return host; }
  std::ostream& Out() { return out; }
  void Start();  // starts the scene unless it runs already
  // Runs frames; false once the window has closed (the script then ends there, passing).
  bool Frames(long count);
  // Prints "FILE:LINE: what" and returns `code`: 2 a line that cannot be carried out, 1 a
  // failed expect.
  int Report(const ScenarioCommand& c, const std::string& what, int code = 2);

 private:
  const Scenario& scenario;
  GameHost& host;
  FrameDriver& frames;
  std::ostream& out;
  std::ostream& err;
  bool started = false;
  bool closed = false;
};

}  // namespace updraft
