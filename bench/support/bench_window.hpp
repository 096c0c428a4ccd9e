#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>

#include "app/letterbox.hpp"
#include "platform/render/sdl_renderer.hpp"

namespace updraft {

// A window opened as the game opens its own (portrait 450 x 800, resizable, high-DPI aware) and
// drawn through the game's SdlRenderer with the same assets and font. Presents without waiting
// for vsync unless asked: a frame's time is then its cost, not the display's pace.
class BenchWindow {
 public:
  static constexpr int kWidth = 450;
  static constexpr int kHeight = 800;

  BenchWindow() = default;
  BenchWindow(const BenchWindow&) = delete;
  BenchWindow& operator=(const BenchWindow&) = delete;
  ~BenchWindow() {
    renderer.reset();
    if (window) SDL_DestroyWindow(window);
    if (!started) return;
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
  }

  // False with the reason (no display, no renderer, no font engine).
  bool Open(std::string& message, bool vsync = false) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      message = std::string("no display (") + SDL_GetError() + "); run under xvfb-run";
      return false;
    }
    started = true;
    IMG_Init(IMG_INIT_PNG);
    if (TTF_Init() != 0) {
      message = std::string("the font engine could not start (") + TTF_GetError() + ")";
      return false;
    }
    window = SDL_CreateWindow("Updraft", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
      message = std::string("no window (") + SDL_GetError() + ")";
      return false;
    }
    renderer = SdlRenderer::CreateForWindow(window, message, false, vsync);
    if (!renderer) return false;
    renderer->SetAssetDirectory(UPDRAFT_ASSET_DIR);
    renderer->SetFont(std::string(UPDRAFT_ASSET_DIR) + "/fonts/Comfortaa-Bold.ttf");
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(Sdl(), &w, &h);
    area = Letterbox(w, h, static_cast<float>(kWidth) / static_cast<float>(kHeight));
    renderer->SetGameArea(area.x, area.y, area.w, area.h);
    Pump();
    return true;
  }

  SdlRenderer& Renderer() { return *renderer; }
  SDL_Renderer* Sdl() const { return SDL_GetRenderer(window); }
  AreaRect Area() const { return area; }

  // Drains the event queue, as the game does before every frame; the events are not wanted.
  void Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
  }

  // The least a frame can be: clear the window and present it.
  void BareFrame() {
    SDL_SetRenderDrawColor(Sdl(), 0, 0, 0, 255);
    SDL_RenderClear(Sdl());
    SDL_RenderPresent(Sdl());
  }

  // SDL's name for its render driver and, on OpenGL, the GL implementation behind it.
  std::string RenderPath() const {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(Sdl(), &info);
    std::string path = info.name ? info.name : "?";
    if (path.rfind("opengl", 0) != 0) return path;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* gl = getString ? getString(kGlRenderer) : nullptr;
    if (gl) path += std::string(" / ") + reinterpret_cast<const char*>(gl);
    return path;
  }

 private:
  bool started = false;
  SDL_Window* window = nullptr;
  std::unique_ptr<SdlRenderer> renderer;
  AreaRect area;
};

}  // namespace updraft
