#include "app/app.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>

#include "app/autoplay_bot.hpp"
#include "app/autoplay_report.hpp"
#include "app/browser_loop.hpp"
#include "app/game_host.hpp"
#include "app/game_window.hpp"
#include "app/scenario_runner.hpp"
#include "game_flow/game_manager.hpp"
#include "platform/render/sdl_renderer.hpp"
#include "platform/services/log.hpp"

namespace updraft {
namespace {

constexpr float kFixedFrame = 1.0f / 60.0f;
constexpr double kDefaultHeadlessSeconds = 10;
constexpr int kDefaultWindowWidth = 450;
constexpr int kDefaultWindowHeight = 800;
constexpr int kDefaultHeadlessWidth = 540;
constexpr int kDefaultHeadlessHeight = 960;
// Headless autoplay with --runs stops on its own; one that makes no progress this long is stuck.
constexpr double kAutoplayStuckSeconds = 120;

std::string DefaultProfileDir() {
  char* path = SDL_GetPrefPath("Updraft", "updraft");
  if (!path) return ".";
  std::string dir = path;
  SDL_free(path);
  return dir;
}

void SetUpRenderer(SdlRenderer& renderer) {
  renderer.SetAssetDirectory(UPDRAFT_ASSET_DIR);
  renderer.SetFont(std::string(UPDRAFT_ASSET_DIR) + "/fonts/Comfortaa-Bold.ttf");
}

// Runs frames for the scenario and for free play, in a window or headless, and keeps count so
// that --frames and --seconds bound the whole run.
class AppFrames : public FrameDriver {
 public:
  AppFrames(GameHost& h, GameWindow* w, Renderer* r, const Options& o, AutoplayBot* b)
      : host(h), window(w), renderer(r), options(o), bot(b) {
    if (o.frames) limit = *o.frames;
    if (o.seconds) limit = static_cast<long>(*o.seconds * 60.0 + 0.5);
    if (!o.frames && !o.seconds && !o.runs && o.headless && o.script.empty())
      limit = static_cast<long>(kDefaultHeadlessSeconds * 60);
    if (w && !o.script.empty()) w->UseFixedFrames(kFixedFrame);
    if (w && b) w->AllowIdle(false);
  }

  void Begin() override {
    host.Begin();
    if (window) window->RestartClock();
  }

  // --frames and --seconds bound a scripted run too: at the bound the run ends.
  bool RunFrames(long count) override {
    for (long i = 0; i < count; ++i)
      if ((limit >= 0 && done >= limit) || !OneFrame()) return false;
    return true;
  }

  // Free play after the script (or without one) until the window closes or the bound is met.
  void RunFree() {
    if (options.headless && limit < 0 && !options.runs) return;
    while ((limit < 0 || done < limit) && !RunsDone() && OneFrame()) {
      if (bot && options.headless && bot->SecondsStuck() > kAutoplayStuckSeconds) {
        std::fprintf(stderr, "updraft: error: autoplay made no progress for %.0f s; stopping\n", kAutoplayStuckSeconds);
        stuck = true;
        return;
      }
    }
  }

  bool Stuck() const { return stuck; }
  bool BrowserFrame() { return OneFrame(); }

 private:
  // One frame drawn; a hidden window waits for its events until it shows (or closes).
  bool OneFrame() {
    float dt = kFixedFrame;
    if (window) {
      GameWindow::Turn turn = window->BeginFrame(host, dt);
      // The browser cannot wait inside a frame: a hidden page is asked again on its next one.
      while (turn == GameWindow::Turn::Wait && !kInBrowser) turn = window->BeginFrame(host, dt);
      if (turn == GameWindow::Turn::Wait) return true;
      if (turn == GameWindow::Turn::Quit) return false;
      if (bot && bot->HandBackIfPlayerActed()) HandBack();
    }
    if (bot) bot->BeforeFrame();
    // A window keeps its frames on the GPU: read each back only when a screenshot is wanted.
    if (window && !options.screenshot.empty()) window->Renderer().RequestCapture();
    host.Frame(dt, renderer);
    // Cleared after the frame, not before: a script's injected press must reach the frame.
    host.GetScene().input.BeginFrame();
    if (window) window->EndFrame();
    ++done;
    return true;
  }

  bool RunsDone() const { return bot && options.runs && bot->RunsEnded() >= *options.runs; }

  // In a window the bot only plays until the player clicks or presses a key.
  void HandBack() {
    bot = nullptr;
    std::fputs("updraft: autoplay off: you have the controls\n", stderr);
  }

  GameHost& host;
  GameWindow* window;
  Renderer* renderer;
  const Options& options;
  AutoplayBot* bot;
  bool stuck = false;
  long limit = -1;
  long done = 0;
};

bool InitSdl(const Options& o, std::string& message) {
  const Uint32 systems = o.headless ? 0 : (SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
  if (SDL_Init(systems) != 0) {
    message = std::string("no display to open the game window on (") + SDL_GetError() +
              "); run with --headless to play without one";
    return false;
  }
  // With no display SDL falls back to drivers that draw nowhere; a player would see nothing.
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  if (!o.headless && invisible && !std::getenv("SDL_VIDEODRIVER")) {
    message = "no display to open the game window on; run with --headless to play without one";
    return false;
  }
  if (!o.headless && !o.silent) SDL_InitSubSystem(SDL_INIT_AUDIO);
  IMG_Init(IMG_INIT_PNG);
  if (TTF_Init() != 0) {
    message = std::string("the font engine could not start (") + TTF_GetError() + ")";
    return false;
  }
  return true;
}

// False when a screenshot was asked for and could not be written: the run then fails.
bool SaveScreenshot(Renderer* renderer, const std::string& path) {
  if (!renderer || path.empty()) return true;
  std::string message;
  if (renderer->SavePng(path, message)) return true;
  std::fprintf(stderr, "updraft: error: the screenshot %s was not written (%s)\n", path.c_str(), message.c_str());
  return false;
}

}  // namespace

int RunApp(const Options& o) {
  if (o.help) {
    std::fputs(UsageText(), stdout);
    return 0;
  }
  std::optional<Scenario> scenario;
  if (!o.script.empty()) {
    std::string error;
    scenario = Scenario::Load(o.script, error);
    if (!scenario) {
      std::fprintf(stderr, "updraft: %s\n", error.c_str());
      return 2;
    }
  }
  GameHost::PrepareProcess();
  std::string message;
  if (!InitSdl(o, message)) {
    std::fprintf(stderr, "updraft: %s\n", message.c_str());
    return 1;
  }
  std::unique_ptr<GameWindow> window;
  std::unique_ptr<SdlRenderer> offscreen;
  Renderer* renderer = nullptr;
  int width = o.width > 0 ? o.width : (o.headless ? kDefaultHeadlessWidth : kDefaultWindowWidth);
  int height = o.height > 0 ? o.height : (o.headless ? kDefaultHeadlessHeight : kDefaultWindowHeight);
  if (!o.headless) {
    window = std::make_unique<GameWindow>();
    if (!window->Open(width, height, o.fullscreen, message)) {
      std::fprintf(stderr, "updraft: %s\n", message.c_str());
      return 1;
    }
    // A browser gives the game the whole screen, whatever its shape; a desktop window starts at 9:16.
    if (kInBrowser) window->LockAspect(static_cast<float>(width) / static_cast<float>(height));
    width = window->GameArea().w;
    height = window->GameArea().h;
    renderer = &window->Renderer();
  } else if (!o.screenshot.empty()) {
    offscreen = SdlRenderer::CreateOffscreen(width, height, message);
    if (!offscreen) {
      std::fprintf(stderr, "updraft: %s\n", message.c_str());
      return 1;
    }
    renderer = offscreen.get();
  }
  if (renderer) SetUpRenderer(*static_cast<SdlRenderer*>(renderer));

  HostOptions host;
  host.profileDir = o.profileDir.empty() ? DefaultProfileDir() : o.profileDir;
  host.repeatable = o.headless || scenario.has_value();
  host.silent = o.silent || o.headless;
  host.demoStore = o.demoStore;
  host.seed = o.seedGiven ? o.seed : (host.repeatable ? 1 : static_cast<std::uint64_t>(SDL_GetPerformanceCounter()));
  host.screenWidth = width;
  host.screenHeight = height;
  if (o.safeAreaTop > height / 2) {
    std::fprintf(stderr, "updraft: --safe-top %d hides more than half of the %d-pixel game area; give at most %d\n",
                 o.safeAreaTop, height, height / 2);
    return 2;
  }
  host.safeAreaTop = o.safeAreaTop >= 0 ? height - o.safeAreaTop : -1;
  int code = 0;
  {
    GameHost game(host);
    GameManager::developmentKeys = o.devKeys;
    if (window) window->LockAspect(static_cast<float>(width) / static_cast<float>(height));
    std::unique_ptr<AutoplayBot> bot;
    if (o.autoplay) bot = std::make_unique<AutoplayBot>(game);
    AppFrames frames(game, window.get(), renderer, o, bot.get());
    if (scenario) {
      ScenarioRunner runner(*scenario, game, frames, std::cout, std::cerr);
      code = runner.Run();
    } else {
      frames.Begin();
    }
    if (code == 0 && kInBrowser) BrowserLoop::Run(game, [&frames] { return frames.BrowserFrame(); });
    if (code == 0) frames.RunFree();
    if (code == 0 && frames.Stuck()) code = 1;
    if (bot && !bot->Runs().empty()) PrintRuns(bot->Runs(), stdout);
    if (!SaveScreenshot(renderer, o.screenshot) && code == 0) code = 1;
  }
  offscreen.reset();
  window.reset();
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
  return code;
}

}  // namespace updraft
