// The characters tab: previewing, selecting and the locks of the characters page.
#include "audio_ui/number_text.hpp"
#include "game_flow/game_manager.hpp"
#include "game_flow/profile_keys.hpp"
#include "platform/services/pref_store.hpp"
#include "platform/render/text_label.hpp"
#include "player/player_controller.hpp"
#include "shops/big_player.hpp"
#include "shops/shop_menu_manager2.hpp"

namespace updraft {
bool ShopMenuManager2::Owns(int character) const {
  if (character == 0) return true;
  if (character < 0 || character >= kCharacters) return false;
  return GetServices().prefs->GetInt(keys::OwnCharacter[character]) == 1;
}

int ShopMenuManager2::CharacterPrice(int n) const {
  switch (n) {
    case 1: return character2Coins;
    case 2: return character3Coins;
    case 3: return character4Coins;
    default: return 0;
  }
}

void ShopMenuManager2::RefreshLocks() {
  for (int i = 0; i < kCharacters; ++i)
    if (SceneObject* lock = locks[static_cast<std::size_t>(i)]) lock->SetActive(!Owns(i));
}

void ShopMenuManager2::SavePref(std::string_view key, int value) { GetServices().prefs->SetInt(key, value); }

// --- the three slots -----------------------------------------------------------------------------

// The second page holds the owl alone, in the left slot.
void ShopMenuManager2::ChooseLeftCharacter() { PreviewCharacter(moveRight ? 3 : 0); }

void ShopMenuManager2::ChooseCenterCharacter() {
  if (!moveRight) PreviewCharacter(1);
}

void ShopMenuManager2::ChooseRightCharacter() {
  if (!moveRight) PreviewCharacter(2);
}

// Any choice of character takes the worn hat and glasses off first.
void ShopMenuManager2::PreviewCharacter(int n) {
  if (!gm) return;
  RemoveItems();
  Previewed().Object().SetActive(false);
  if (bigPlayerName) bigPlayerName->SetText(kNames[n]);
  if (Owns(n)) {
    SelectCharacter(n);
  } else if (characterBtn) {
    characterBtn->SetActive(true);
    SetNumberText(characterMoney, CharacterPrice(n));
  }
  MovePlayerDown(n);
}

void ShopMenuManager2::SelectCharacter(int n) {
  if (characterBtn) characterBtn->SetActive(false);
  ParkSelectedRunCharacter();
  gm->selectedPlayer = n;
  SavePref(keys::SelectedPlayer, n);
  ShowSelectedRunCharacter();
}

void ShopMenuManager2::ParkSelectedRunCharacter() {
  PlayerController& old = gm->Player();
  old.Object().SetPosition(kParkedRunCharacter);
  if (SceneObject* tick = vSigns[static_cast<std::size_t>(gm->selectedPlayer)]) tick->SetActive(false);
  old.Object().SetActive(false);
  shopWasOpen = old.openShop;
}

// The character that comes in stays out of the page's way as the one it replaced did.
void ShopMenuManager2::ShowSelectedRunCharacter() {
  if (SceneObject* tick = vSigns[static_cast<std::size_t>(gm->selectedPlayer)]) tick->SetActive(true);
  PlayerController& now = gm->Player();
  now.openShop = shopWasOpen;
  now.Object().SetActive(true);
  gm->PutItemOnPlayer();
}

}  // namespace updraft
