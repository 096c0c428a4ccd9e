#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "app/letterbox.hpp"
#include "app/tilt_source.hpp"

namespace updraft {

class GameHost;
class SdlRenderer;

// The desktop window: portrait, resizable, letterboxed to the game's aspect, high-DPI aware,
// with F11 for fullscreen. Mouse and touch drive the primary pointer.
class GameWindow {
 public:
  ~GameWindow();
  // False with a message a player can act on (no display, no renderer).
  bool Open(int width, int height, bool fullscreen, std::string& message);
  // The game area in output pixels at the moment of asking.
  AreaRect GameArea() const { return area; }
  SdlRenderer& Renderer() { return *renderer; }

  // Reads this frame's events into the host's input. False when the window was closed.
  bool PumpEvents(GameHost& host, float realSeconds);
  // Fixes the game's aspect: from now on the window letterboxes to it.
  void LockAspect(float aspect);

 private:
  void Relayout();
  void HandleWindowEvent(const SDL_WindowEvent& e, GameHost& host);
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
};

}  // namespace updraft
