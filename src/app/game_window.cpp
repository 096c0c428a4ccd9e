#include "app/game_window.hpp"

#include "app/game_host.hpp"
#include "platform/render/sdl_renderer.hpp"
#include "platform/services/pref_store.hpp"

namespace updraft {
namespace {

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
  tilt.Open();
  Relayout();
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

bool GameWindow::PumpEvents(GameHost& host, float realSeconds) {
  Input& input = host.GetScene().input;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: return false;
      case SDL_WINDOWEVENT: HandleWindowEvent(e.window, host); break;
      case SDL_APP_WILLENTERBACKGROUND: host.Prefs().Commit(); break;
      case SDL_KEYDOWN:
        if (IsQuitKey(e.key)) return false;
        HandleKey(e.key, host, true);
        break;
      case SDL_KEYUP: HandleKey(e.key, host, false); break;
      default: HandlePointer(e, host); tilt.HandleEvent(e); break;
    }
  }
  tilt.Update(realSeconds, input, input);
  return true;
}

void GameWindow::HandleWindowEvent(const SDL_WindowEvent& e, GameHost& host) {
  if (e.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
    Relayout();
    host.GetServices().screen.width = area.w;
    host.GetServices().screen.height = area.h;
    host.GetServices().screen.safeAreaTop = area.h;
  }
  if (e.event == SDL_WINDOWEVENT_FOCUS_LOST) host.SetFocus(false);
  if (e.event == SDL_WINDOWEVENT_FOCUS_GAINED) host.SetFocus(true);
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
