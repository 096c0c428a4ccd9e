#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "app/frame_pacer.hpp"
#include "app/letterbox.hpp"
#include "app/tilt_source.hpp"

namespace updraft {

class GameHost;
class SdlRenderer;

// The desktop window: portrait, resizable, letterboxed to the game's aspect, high-DPI aware,
// with F11 for fullscreen. Mouse and touch drive the primary pointer. Nothing is drawn while the
// window is hidden, minimised or the app is in the background, and frames come no faster than the
// display refreshes.
class GameWindow {
 public:
  ~GameWindow();
  // False with a message a player can act on (no display, no renderer).
  bool Open(int width, int height, bool fullscreen, std::string& message);
  // The game area in output pixels at the moment of asking.
  AreaRect GameArea() const { return area; }
  SdlRenderer& Renderer() { return *renderer; }

  // What the loop does next: quit, wait (hidden: nothing to draw) or draw a frame.
  enum class Turn { Quit, Wait, Draw };

  // Reads this frame's events into the host's input. False when the window was closed.
  bool PumpEvents(GameHost& host, float realSeconds);
  // The loop's turn: reads events (while hidden, waits for them a moment first) and, when the
  // window shows, the seconds the frame covers: real time, less the time spent hidden.
  Turn BeginFrame(GameHost& host, float& seconds);
  // After the frame's present: sleeps out the rest of the refresh period unless vsync does.
  void EndFrame();
  // The first frame's time counts from now.
  void RestartClock();
  // Scripted runs step a fixed time a frame, whatever the real time.
  void UseFixedFrames(float seconds) { fixedSeconds = seconds; }
  // False: the frames stay at the full rate on an untouched menu (the bot plays through the scene).
  void AllowIdle(bool allowed) { idleAllowed = allowed; }
  bool Visible() const { return shown && foreground; }
  // Fixes the game's aspect: from now on the window letterboxes to it.
  void LockAspect(float aspect);

 private:
  void Relayout();
  bool ReadEvents(GameHost& host);
  void HandleWindowEvent(const SDL_WindowEvent& e, GameHost& host);
  void HandleAppEvent(Uint32 type, GameHost& host);
  void SetVisibility(bool nowShown, bool nowForeground, GameHost& host);
  void SetInputFocus(bool focus, GameHost& host);
  void ReadDisplay();
  void HandlePointer(const SDL_Event& e, GameHost& host);
  void HandleKey(const SDL_KeyboardEvent& e, GameHost& host, bool down);
  bool ToGamePixels(float windowX, float windowY, float& gx, float& gy) const;
  static bool IsQuitKey(const SDL_KeyboardEvent& e);
  void ToggleFullscreen();

  SDL_Window* window = nullptr;
  std::unique_ptr<SdlRenderer> renderer;
  AreaRect area;
  float aspect = 9.0f / 16.0f;
  SDL_FingerID primaryFinger = 0;
  bool fingerDown = false;
  TiltSource tilt;
  FramePacer pacer{SDL_GetPerformanceFrequency()};
  float fixedSeconds = 0;  // 0: real time
  bool idleAllowed = true;
  std::uint64_t lastInput = 0;  // performance counter ticks
  bool shown = true;
  bool foreground = true;
  bool inputFocus = true;
};

}  // namespace updraft
