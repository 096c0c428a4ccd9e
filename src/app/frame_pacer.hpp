#pragma once

#include <cstdint>

namespace updraft {

// Paces a window's frames on a tick counter (SDL's performance counter in the game, a fake one
// in tests): how much real time each frame covers, with the time the window spent hidden left
// out, and how long to sleep after a frame so that frames come no faster than the display
// shows them.
class FramePacer {
 public:
  static constexpr int kUnknownRefreshHertz = 60;
  // Frames a second while idle: enough for a menu's looping animations to stay alive.
  static constexpr int kIdleHertz = 8;

  explicit FramePacer(std::uint64_t ticksPerSecond);

  // The display's refresh rate; 0 (SDL's "unknown") or an implausible rate counts as 60 Hz.
  void SetRefreshRate(int hertz);
  // Whether the renderer says its presents wait for vsync. The cap still engages when frames
  // come much faster than the display refreshes: some drivers ignore vsync.
  void SetVsync(bool claimed);
  // Idle (nobody has touched a menu for a while), frames come at kIdleHertz whatever the
  // display or vsync would allow; the next frame after it ends comes at the full rate again.
  void SetIdle(bool idle);
  bool Idle() const { return idle; }
  void Restart(std::uint64_t now);
  // Time between Pause and Resume is no frame's time.
  void Pause(std::uint64_t now);
  void Resume(std::uint64_t now);

  // A frame begins at `now`: the real seconds since the last one began.
  float BeginFrame(std::uint64_t now);
  // The frame that began last is over at `now`: the ticks to wait before the next one may begin
  // (0 when vsync paces the frames or the frame took its period or longer). A frame that was not
  // presented had no vsync to wait for, so it keeps to the display's pace here.
  std::uint64_t TicksToWait(std::uint64_t now, bool presented = true) const;

  bool Capped() const { return capped; }
  std::uint64_t PeriodTicks() const { return periodTicks; }
  std::uint64_t TicksPerSecond() const { return ticksPerSecond; }

 private:
  void WatchVsync(std::uint64_t interval);
  void KeepSchedule(std::uint64_t now);
  std::uint64_t Period() const { return idle ? ticksPerSecond / kIdleHertz : periodTicks; }

  std::uint64_t ticksPerSecond;
  std::uint64_t periodTicks;
  std::uint64_t frameStart = 0;
  std::uint64_t slotStart = 0;  // when the cap's schedule had this frame begin
  std::uint64_t pausedAt = 0;
  bool paused = false;
  bool capped = true;
  bool vsyncClaimed = false;
  bool idle = false;
  int fastFrames = 0;
};

}  // namespace updraft
