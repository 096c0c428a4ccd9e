#pragma once

#include <iosfwd>

#include "app/scenario.hpp"
#include "platform/core/math.hpp"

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

// Runs a scenario's commands in order between frames. Exit codes: 0 all passed, 1 an expect
// failed (what was seen is printed), 2 a command could not be carried out.
class ScenarioRunner {
 public:
  ScenarioRunner(const Scenario& scenario, GameHost& host, FrameDriver& frames, std::ostream& out,
                 std::ostream& err);
  int Run();
  bool Started() const { return started; }

 private:
  int Execute(const ScenarioCommand& c);
  int Fail(const ScenarioCommand& c, const std::string& what);
  int Expect(const ScenarioCommand& c);
  int Press(const ScenarioCommand& c);
  void EnsureStarted();
  bool Frames(long count);
  long FramesFor(double seconds) const;
  Vec2 Pixels(double vx, double vy) const;

  const Scenario& scenario;
  GameHost& host;
  FrameDriver& frames;
  std::ostream& out;
  std::ostream& err;
  bool started = false;
  bool closed = false;
};

}  // namespace updraft
