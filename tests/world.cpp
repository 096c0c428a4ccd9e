/*
 * Runs the game's host without a display for the tests, turning seconds, button names and viewport
 * points into frames, clicks and input events. Most calls begin the scene themselves if it has not
 * begun, so a test sets its profile first and then just acts. Time passes only through Frames,
 * which Step, Key and the gestures all use.
 */
#include "world.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio_ui/button.hpp"
#include "game_flow/game_manager.hpp"
#include "platform/input/gesture.hpp"
#include "platform/services/pref_store.hpp"
#include "player/player_controller.hpp"

namespace updraft {

World::World() : World(Options{}) {}

World::World(const Options& o) {
  HostOptions h;
  h.memoryProfile = true;
  h.repeatable = true;
  h.silent = true;
  h.seed = o.seed;
  h.screenWidth = o.width;
  h.screenHeight = o.height;
  h.safeAreaTop = o.safeAreaTop;
  host = std::make_unique<GameHost>(h);
}

void World::Begin() {
  if (begun) return;
  begun = true;
  host->Begin();
}

bool World::StartRun(const RunOptions& o) {
  // Both settings are made before Begin, so they hold from the scene's first frame.
  if (o.course == Course::Empty) Gm().NoSpawnCheck = true;
  if (!o.landmarks) HideLandmarks();
  Begin();
  Step(o.menu);
  if (!Press("GameManager.StartGame")) {
    ADD_FAILURE() << "no active button binds GameManager.StartGame after " << o.menu << " s in the main menu";
    return false;
  }
  Step(o.settle);
  if (!GameManager::playing) {
    ADD_FAILURE() << "no run under way " << o.settle << " s after Play";
    return false;
  }
  return true;
}

void World::HideLandmarks() {
  for (const char* name : {"levelShip", "gateEntry", "gateExit"}) {
    SceneObject* landmark = Object(name);
    if (landmark) landmark->SetActive(false);
    else ADD_FAILURE() << "no object named " << name << " to take off the course";
  }
}

void World::Frames(int count) {
  Begin();
  for (int i = 0; i < count; ++i) {
    host->Frame(1.0f / 60.0f);
    // Comes after the frame, not before it, so that input put in between two calls is still there
    // when the next frame runs.
    GetScene().input.BeginFrame();
  }
}

// Rounds to the nearest frame: 0.13 s is 7.8 frames and runs 8.
void World::Step(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0f))); }

bool World::Press(std::string_view operation) {
  Begin();
  std::vector<Button*> buttons;
  GetScene().FindAll(buttons);
  for (Button* b : buttons) {
    if (!b->Binds(operation)) continue;
    b->Click();
    return true;
  }
  return false;
}

Vec2 World::Pixels(Vec2 v) const { return Gesture::ViewportToPixels(v, host->GetServices().screen); }

void World::Play(Gesture gesture) {
  Begin();
  // The gesture calls back whenever it needs a frame to pass between its input events.
  gesture.Play(GetScene().input, [this] {
    Frames(1);
    return true;
  });
}

void World::Tap(Vec2 viewport) { Play(Gesture::Tap(Pixels(viewport))); }

void World::Swipe(Vec2 from, Vec2 to, float seconds) {
  Play(Gesture::Drag(Pixels(from), Pixels(to), static_cast<int>(std::lround(seconds * 60.0f))));
}

void World::Key(updraft::Key key) {
  Begin();
  GetScene().input.KeyDown(key);
  Frames(1);
  // Released after the frame, so the game sees the key down for one frame and the release in the
  // next.
  GetScene().input.KeyUp(key);
}

void World::Tilt(float x) { GetScene().input.SetAcceleration({x, 0, -1}); }

GameManager& World::Gm() { return *host->Game().gm; }

PlayerController& World::Player() { return Gm().Player(); }

}  // namespace updraft
