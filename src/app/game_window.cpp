#include "app/game_window.hpp"

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/browser_loop.hpp"
#include "app/game_host.hpp"
#include "platform/render/sdl_renderer.hpp"
#include "platform/services/pref_store.hpp"
#include "run_state/run_flags.hpp"

namespace updraft {
namespace {

// A hidden window sleeps until an event comes, waking at most this often.
constexpr int kHiddenWaitMilliseconds = 500;
// A menu nobody has touched for this long draws at the pacer's idle rate.
constexpr double kIdleAfterSeconds = 3;

// What a player does, as opposed to what the system tells the window; a phone's motion sensor
// reports all the time and is no touch.
bool IsPlayerInput(Uint32 type) {
  switch (type) {
    case SDL_QUIT:
    case SDL_WINDOWEVENT:
    case SDL_SENSORUPDATE:
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND: return false;
    default: return true;
  }
}

Key FromSdl(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_SPACE: return Key::Space;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_RETURN: return Key::Return;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_AC_BACK: return Key::Back;  // a phone's back button
    default: return Key::None;
  }
}

}  // namespace

GameWindow::~GameWindow() {
  tilt.Close();
  renderer.reset();
  if (window) SDL_DestroyWindow(window);
}

bool GameWindow::Open(int width, int height, bool fullscreen, std::string& message) {
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window = SDL_CreateWindow("Updraft", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window) {
    message = std::string("the game window could not be opened (") + SDL_GetError() + ")";
    return false;
  }
  SDL_SetWindowMinimumSize(window, 180, 320);
  renderer = SdlRenderer::CreateForWindow(window, message);
  if (!renderer) return false;
  renderer->SetSkipUnchangedFrames(true);  // an idle menu costs next to nothing
  tilt.Open();
  Relayout();
  ReadDisplay();
  RestartClock();
  return true;
}

void GameWindow::LockAspect(float a) {
  aspect = a;
  Relayout();
}

void GameWindow::Relayout() {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(SDL_GetRenderer(window), &w, &h);
  area = Letterbox(w, h, aspect);
  renderer->SetGameArea(area.x, area.y, area.w, area.h);
}

bool GameWindow::ToGamePixels(float wx, float wy, float& gx, float& gy) const {
  int ww = 0;
  int wh = 0;
  int ow = 0;
  int oh = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  SDL_GetRendererOutputSize(SDL_GetRenderer(window), &ow, &oh);
  const float sx = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.0f;
  const float sy = wh > 0 ? static_cast<float>(oh) / static_cast<float>(wh) : 1.0f;
  gx = wx * sx - static_cast<float>(area.x);
  gy = static_cast<float>(area.h) - (wy * sy - static_cast<float>(area.y));  // the game's y grows upwards
  return gx >= 0 && gy >= 0 && gx <= area.w && gy <= area.h;
}

// Ctrl+Q quits, as in most desktop programs; the profile is already saved frame by frame.
bool GameWindow::IsQuitKey(const SDL_KeyboardEvent& e) {
  return e.keysym.sym == SDLK_q && (e.keysym.mod & KMOD_CTRL);
}

void GameWindow::ToggleFullscreen() {
  const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void GameWindow::ReadDisplay() {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window);
  const bool known = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0;
  pacer.SetRefreshRate(known ? mode.refresh_rate : 0);
  SDL_RendererInfo info{};
  const bool vsync =
      SDL_GetRendererInfo(SDL_GetRenderer(window), &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
  pacer.SetVsync(vsync);
}

// The idle wait starts again too: a new start or a return is no idle menu yet.
void GameWindow::RestartClock() {
  lastInput = SDL_GetPerformanceCounter();
  pacer.Restart(lastInput);
}

bool GameWindow::PumpEvents(GameHost& host, float realSeconds) {
  if (!ReadEvents(host)) return false;
  Input& input = host.GetScene().input;
  tilt.Update(realSeconds, input, input);
  return true;
}

GameWindow::Turn GameWindow::BeginFrame(GameHost& host, float& seconds) {
  // Hidden: sleep until something happens rather than spin on an empty queue.
  // (The browser stops calling a hidden page by itself, and cannot wait inside a call.)
  if (!Visible() && !kInBrowser) SDL_WaitEventTimeout(nullptr, kHiddenWaitMilliseconds);
  if (!ReadEvents(host)) return Turn::Quit;
  if (!Visible()) return Turn::Wait;
  const std::uint64_t now = SDL_GetPerformanceCounter();
  const double still = static_cast<double>(now - std::min(now, lastInput)) / static_cast<double>(pacer.TicksPerSecond());
  pacer.SetIdle(idleAllowed && fixedSeconds == 0 && !RunFlags::playing && still > kIdleAfterSeconds &&
                host.Game().OnlyTheMainMenuShows());
  const float real = pacer.BeginFrame(now);
  seconds = fixedSeconds > 0 ? fixedSeconds : real;
  Input& input = host.GetScene().input;
  tilt.Update(seconds, input, input);
  return Turn::Draw;
}

void GameWindow::EndFrame() {
  const std::uint64_t ticks =
      kInBrowser ? 0 : pacer.TicksToWait(SDL_GetPerformanceCounter(), !renderer->LastFrameSkipped());
  if (ticks == 0) return;
  const double seconds = static_cast<double>(ticks) / static_cast<double>(pacer.TicksPerSecond());
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

bool GameWindow::ReadEvents(GameHost& host) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (IsPlayerInput(e.type)) lastInput = SDL_GetPerformanceCounter();
    switch (e.type) {
      case SDL_QUIT: return false;
      case SDL_WINDOWEVENT: HandleWindowEvent(e.window, host); break;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND:
      case SDL_APP_WILLENTERFOREGROUND:
      case SDL_APP_DIDENTERFOREGROUND: HandleAppEvent(e.type, host); break;
      case SDL_KEYDOWN:
        if (IsQuitKey(e.key)) return false;
        HandleKey(e.key, host, true);
        break;
      case SDL_KEYUP: HandleKey(e.key, host, false); break;
      default: HandlePointer(e, host); tilt.HandleEvent(e); break;
    }
  }
  return true;
}

void GameWindow::HandleWindowEvent(const SDL_WindowEvent& e, GameHost& host) {
  switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      Relayout();  // which draws the next frame afresh
      host.GetServices().screen.width = area.w;
      host.GetServices().screen.height = area.h;
      host.GetServices().screen.safeAreaTop = area.h;
      return;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: ReadDisplay(); return;
    case SDL_WINDOWEVENT_FOCUS_LOST: SetInputFocus(false, host); return;
    case SDL_WINDOWEVENT_FOCUS_GAINED: SetInputFocus(true, host); return;
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED: SetVisibility(false, foreground, host); return;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_EXPOSED:
      renderer->RequestRedraw();  // what was uncovered may need painting again
      SetVisibility(true, foreground, host);
      return;
    default: return;
  }
}

void GameWindow::HandleAppEvent(Uint32 type, GameHost& host) {
  switch (type) {
    case SDL_APP_WILLENTERBACKGROUND:
      host.Prefs().Commit();
      SetVisibility(shown, false, host);
      return;
    case SDL_APP_DIDENTERBACKGROUND: SetVisibility(shown, false, host); return;
    case SDL_APP_DIDENTERFOREGROUND: SetVisibility(shown, true, host); return;
    default: return;  // about to come back: nothing may be drawn until it has
  }
}

// Hiding is a focus loss to the game (the run pauses, the real-time timers catch up on return);
// focus that comes and goes while hidden is told when the window shows again.
void GameWindow::SetVisibility(bool nowShown, bool nowForeground, GameHost& host) {
  const bool was = Visible();
  shown = nowShown;
  foreground = nowForeground;
  if (Visible() == was) return;
  const std::uint64_t now = SDL_GetPerformanceCounter();
  Visible() ? pacer.Resume(now) : pacer.Pause(now);
  if (inputFocus) host.SetFocus(Visible());
}

void GameWindow::SetInputFocus(bool focus, GameHost& host) {
  inputFocus = focus;
  if (Visible()) host.SetFocus(focus);
}

void GameWindow::HandleKey(const SDL_KeyboardEvent& e, GameHost& host, bool down) {
  if (e.repeat) return;
  if (down && e.keysym.sym == SDLK_F11) ToggleFullscreen();
  const Key key = FromSdl(e.keysym.sym);
  Input& input = host.GetScene().input;
  down ? input.KeyDown(key) : input.KeyUp(key);
}

void GameWindow::HandlePointer(const SDL_Event& e, GameHost& host) {
  Input& input = host.GetScene().input;
  float gx = 0;
  float gy = 0;
  int ww = 0;
  int wh = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive twice: as finger events and as emulated mouse events. Keep the fingers.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      ToGamePixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y), gx, gy);
      e.type == SDL_MOUSEBUTTONDOWN ? input.PointerDown({gx, gy}) : input.PointerUp({gx, gy});
      return;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      ToGamePixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), gx, gy);
      input.PointerMove({gx, gy});
      return;
    case SDL_FINGERDOWN:
      if (fingerDown) return;  // only the first finger is the primary pointer
      fingerDown = true;
      primaryFinger = e.tfinger.fingerId;
      ToGamePixels(e.tfinger.x * ww, e.tfinger.y * wh, gx, gy);
      input.PointerDown({gx, gy});
      return;
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      if (!fingerDown || e.tfinger.fingerId != primaryFinger) return;
      ToGamePixels(e.tfinger.x * ww, e.tfinger.y * wh, gx, gy);
      if (e.type == SDL_FINGERUP) {
        fingerDown = false;
        input.PointerUp({gx, gy});
      } else {
        input.PointerMove({gx, gy});
      }
      return;
    default: return;
  }
}

}  // namespace updraft
