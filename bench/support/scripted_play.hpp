#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "app/game_host.hpp"
#include "audio_ui/button.hpp"
#include "game_flow/game_manager.hpp"
#include "platform/input/key.hpp"

namespace updraft {

// Plays as a person who never stops would: starts a run from the main menu, changes column with
// the arrow keys every third of a second, and on the death menu takes a revive when one is
// offered (a life, or enough coins) or else restarts, always through the menu's own buttons.
class ScriptedPlay {
 public:
  static constexpr long kMoveEvery = 20;     // frames between column changes
  static constexpr long kReadMenuFor = 60;   // frames a menu shows before its button is pressed
  static constexpr long kAfterPress = 60;    // frames to let a press take effect

  explicit ScriptedPlay(GameHost& host) : host(host) { buttons.reserve(64); }

  // Call before each frame: releases last frame's key, then answers what is on screen.
  void BeforeFrame() {
    Input& input = host.GetScene().input;
    if (held != Key::None) {
      input.KeyUp(held);
      held = Key::None;
    }
    ++frame;
    if (wait > 0) {
      --wait;
      return;
    }
    GameManager& gm = *host.Game().gm;
    if (AnswerMenus(gm)) return;
    if (!GameManager::playing || frame % kMoveEvery != 0) return;
    held = NextRandom() % 2 == 0 ? Key::Left : Key::Right;
    input.KeyDown(held);
  }

  int Deaths() const { return host.Game().gm->timesDiedFromLaunch; }
  int Revives() const { return revives; }
  int Restarts() const { return restarts; }

 private:
  bool AnswerMenus(GameManager& gm) {
    const bool onMainMenu = !GameManager::playing && gm.mainMenu && gm.mainMenu->ActiveInHierarchy();
    const bool onDeathMenu = gm.deadMenu && gm.deadMenu->ActiveInHierarchy();
    if (!onMainMenu && !onDeathMenu) {
      menuFrames = 0;
      return false;
    }
    if (++menuFrames < kReadMenuFor) return true;
    menuFrames = 0;
    wait = kAfterPress;
    if (onMainMenu) {
      Press("GameManager.StartGame");
    } else if (Press("GameplayMenuManager.UseRevive") || Press("GameplayMenuManager.BuyRevive")) {
      ++revives;
    } else if (Press("GameplayMenuManager.Restart")) {
      ++restarts;
    }
    return true;
  }

  bool Press(std::string_view operation) {
    buttons.clear();
    host.GetScene().FindAll(buttons);
    for (Button* b : buttons) {
      if (!b->Binds(operation)) continue;
      b->Click();
      return true;
    }
    return false;
  }

  std::uint32_t NextRandom() {
    state = state * 1664525u + 1013904223u;  // its own numbers: the game's stay as seeded
    return state >> 16;
  }

  GameHost& host;
  std::vector<Button*> buttons;
  long frame = 0;
  long wait = 0;
  long menuFrames = 0;
  Key held = Key::None;
  std::uint32_t state = 12345;
  int revives = 0;
  int restarts = 0;
};

}  // namespace updraft
