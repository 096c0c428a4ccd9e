#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/game_host.hpp"
#include "platform/core/math.hpp"
#include "platform/input/key.hpp"

namespace updraft {

class GameManager;
class Gesture;
class PlayerController;
class PrefStore;
class Log;

// What the spawner lays during a test run: the game's own course, or nothing at all, so that
// only the test puts hazards and pickups in play.
enum class Course { Full, Empty };

// How World::StartRun begins a run.
struct RunOptions {
  Course course = Course::Full;
  bool landmarks = true;  // the level ship and the gates stand on the course (a long boost climbs into them)
  float menu = 1.0f;      // seconds in the main menu before Play is pressed
  float settle = 1.0f;    // seconds played after Play: by 1 s the main menu has slid away
};

// The real scene, headless: an in-memory profile, the fake clock, scripted advert and store
// services and a fixed seed. Profile keys can be set before Begin.
class World {
 public:
  struct Options {
    int width = 540;
    int height = 960;
    int safeAreaTop = -1;
    std::uint64_t seed = 1;
  };
  World();
  explicit World(const Options& options);

  void Begin();
  // Begins the scene if need be, presses Play and plays on; records a test failure, and returns
  // false, when there is no Play button or no run under way afterwards.
  bool StartRun(const RunOptions& options = {});
  void Step(float seconds);  // whole frames of 1/60 s
  void Frames(int count);
  // Clicks the first active button bound to the operation; false when there is none.
  bool Press(std::string_view operation);
  void Tap(Vec2 viewport);
  void Swipe(Vec2 fromViewport, Vec2 toViewport, float seconds);
  void Key(updraft::Key key);
  void Tilt(float x);

  GameHost& Host() { return *host; }
  Scene& GetScene() { return host->GetScene(); }
  GameManager& Gm();
  PlayerController& Player();
  PrefStore& Prefs() { return host->Prefs(); }
  Log& GetLog() { return host->GetLog(); }
  SceneObject* Object(std::string_view name) { return GetScene().FindObject(name); }

 private:
  void HideLandmarks();
  Vec2 Pixels(Vec2 viewport) const;
  void Play(Gesture gesture);
  std::unique_ptr<GameHost> host;
  bool begun = false;
};

}  // namespace updraft
