// The in-run offer menus opened by the controller and dressing the run character.
#include "game_flow/game_manager.hpp"
#include "platform/render/sprite.hpp"
#include "player/player_controller.hpp"
#include "shops/head_start_manager.hpp"
#include "shops/upgrades_shop_manager.hpp"

namespace updraft {
namespace {

// The lowest item index that is worn (state 2 and above), or -1.
template <std::size_t N>
int WornItem(const std::array<int, N>& states) {
  // Scanning upwards makes the first match the lowest index: states {1, 0, 2, 3} give 2, while {1,
  // 0, 1} give -1.
  for (std::size_t i = 0; i < N; ++i)
    if (states[i] >= 2) return static_cast<int>(i);
  return -1;
}

void Dress(Sprite* slot, const char* prefix, int item, Sprite* mask = nullptr) {
  if (!slot) return;
  // With nothing worn the slot is hidden and its old picture is left alone, since -1 would
  // otherwise end up in the picture name. Item 3 with prefix "hat_" gives "hat_3".
  slot->Object().SetActive(item >= 0);
  if (item < 0) return;
  slot->picture = std::string(prefix) + std::to_string(item);
  if (mask) mask->picture = slot->picture;
}

}  // namespace

void GameManager::PutItemOnPlayer() {
  // The check comes before Player(), as there is no character to dress while the list is empty.
  if (players.empty()) return;
  PlayerController& player = Player();
  Dress(player.glasses, "glasses_", WornItem(glasses));
  Dress(player.hat, "hat_", WornItem(hats), player.hatMask);
}

void GameManager::OpenHeadStartMenu() {
  StartSequence("OpenHeadStartMenu2", OpenHeadStartMenu2());
  if (headStartMenu) headStartMenu->SetActive(true);
  if (upgradesShop2) upgradesShop2->UpdateHeadStartTotalCoins();
  if (headStartManager) headStartManager->Begin(2);
}

// Carries only the delayed sound; the menu itself is activated by OpenHeadStartMenu without
// waiting for it.
Sequence GameManager::OpenHeadStartMenu2() {
  co_await Wait(0.4f);
  PlaySfx("swipeMenu");
}

void GameManager::CloseHeadStartMenuSound() {
  StartSequence("CloseHeadStartMenuSound", CloseHeadStartMenuSound2());
}

Sequence GameManager::CloseHeadStartMenuSound2() {
  co_await Wait(0.17f);
  PlaySfx("swipeMenu");
}

}  // namespace updraft
