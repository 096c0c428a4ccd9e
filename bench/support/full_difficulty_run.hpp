#pragma once

#include "app/game_host.hpp"
#include "course/spawn_system.hpp"
#include "game_flow/game_manager.hpp"
#include "platform/render/renderer.hpp"

namespace updraft {

// A run at full difficulty that never ends: every pattern from the hardest band, the speed held
// high and hazards breaking on the character instead of ending the run, so every measured frame
// is alike however long the measurement goes on.
class FullDifficultyRun {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;
  // Fast, yet the spawner (one row, 0.75 units, a frame) still keeps ahead of the character.
  static constexpr float kSpeed = 12.0f;
  static constexpr int kMenuFrames = 60;

  // Shows the main menu for a second, as a player would see it, then starts the run.
  FullDifficultyRun(GameHost& host, Renderer* renderer) : host(host), renderer(renderer) {
    for (int i = 0; i < kMenuFrames; ++i) Idle();
    GameManager& gm = *host.Game().gm;
    gm.StartGame();
    GameManager::PlayerProtected = true;
  }

  // One frame of the run. The score raises the speed and resets nothing: hold both every frame.
  void Step() {
    GameManager& gm = *host.Game().gm;
    gm.spawnSystem->mediumObstaclesPercent = 101;
    gm.spawnSystem->harderObstaclesPercent = 101;
    gm.currentSpeed = kSpeed;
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
};

}  // namespace updraft
