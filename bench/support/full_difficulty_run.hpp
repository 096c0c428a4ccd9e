#pragma once

#include "app/game_host.hpp"
#include "course/spawn_system.hpp"
#include "game_flow/game_manager.hpp"
#include "platform/render/renderer.hpp"
#include "player/player_controller.hpp"
#include "scoring/score_system.hpp"

namespace updraft {

// A run at full difficulty that never ends: the speed and the spawner's shares held, and hazards
// breaking on the character instead of ending the run, so every measured frame is alike however
// long the measurement goes on.
class FullDifficultyRun {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;
  // Fast, yet the spawner (one row, 0.75 units, a frame) still keeps ahead of the character.
  static constexpr float kSpeed = 12.0f;
  static constexpr int kMenuFrames = 60;
  static constexpr int kMaxScore = 10000;  // speed 303: past it the spawner cannot keep ahead

  // What every frame holds.
  struct Held {
    float speed = kSpeed;
    float mediumPercent = 101;  // every pattern from the hardest band
    float hardPercent = 101;
  };

  // Shows the main menu for a second, as a player would see it, then starts the run.
  FullDifficultyRun(GameHost& host, Renderer* renderer) : host(host), renderer(renderer) {
    for (int i = 0; i < kMenuFrames; ++i) Idle();
    GameManager& gm = *host.Game().gm;
    gm.StartGame();
    GameManager::PlayerProtected = true;
  }

  // Climbs to `score` points one a frame, as fast as the score system allows, and from then on
  // holds the speed and the shares the score system gave them there. False when the run stopped
  // scoring on the way.
  bool ClimbToScore(int score) {
    GameManager& gm = *host.Game().gm;
    ScoreSystem& scores = *gm.scoreSystem;
    for (long frame = 0; scores.score < score; ++frame) {
      if (frame > 2L * score + 600) return false;
      // The line brought down to the character: the score system scores its point this frame.
      if (!scores.pauseScore) {
        const Vec3 line = scores.Object().Position();
        scores.Object().SetPosition({line.x, gm.Player().Object().Position().y, line.z});
      }
      GameManager::PlayerProtected = true;
      Idle();
    }
    held = {gm.currentSpeed, gm.spawnSystem->mediumObstaclesPercent, gm.spawnSystem->harderObstaclesPercent};
    return true;
  }

  const Held& Holding() const { return held; }

  // One frame of the run. The score raises the speed and resets nothing: hold both every frame.
  void Step() {
    GameManager& gm = *host.Game().gm;
    gm.spawnSystem->mediumObstaclesPercent = held.mediumPercent;
    gm.spawnSystem->harderObstaclesPercent = held.hardPercent;
    gm.currentSpeed = held.speed;
    GameManager::PlayerProtected = true;  // a level change ends the protection it started with
    Idle();
  }

 private:
  void Idle() {
    host.Frame(kFrame, renderer);
    host.GetScene().input.BeginFrame();
  }

  GameHost& host;
  Renderer* renderer;
  Held held;
};

}  // namespace updraft
