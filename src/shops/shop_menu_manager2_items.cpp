// The glasses and hats tabs: previewing, wearing and taking off, on the preview figure and on
// the run character alike.
#include <string>

#include "audio_ui/number_text.hpp"
#include "game_flow/game_manager.hpp"
#include "game_flow/profile_keys.hpp"
#include "platform/render/sprite.hpp"
#include "player/player_controller.hpp"
#include "shops/big_player.hpp"
#include "shops/shop_menu_manager2.hpp"

namespace updraft {
namespace {

// The lowest worn index, or -1: an older profile may hold two worn items of one kind.
int LowestWorn(std::span<const int> states) {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i] >= 2) return static_cast<int>(i);
  return -1;
}

bool InKind(std::span<const int> states, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < states.size();
}

void SetShown(Sprite* slot, bool shown) {
  if (slot) slot->Object().SetActive(shown);
}

void SetShown(SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

ShopMenuManager2::Kind ShopMenuManager2::Glasses() {
  return {gm->glasses, glassesVSigns, lastVGlasses, lastBeforeBuyGlasses, keys::Glasses, "glasses_", false};
}

ShopMenuManager2::Kind ShopMenuManager2::Hats() {
  return {gm->hats, hatsVSigns, lastVHat, lastBeforeBuyHat, keys::Hats, "hat_", true};
}

std::string ShopMenuManager2::Image(const Kind& kind, int index) { return kind.imagePrefix + std::to_string(index); }

Sprite* ShopMenuManager2::FigureSlot(const Kind& kind) const {
  BigPlayer& figure = Previewed();
  return kind.isHat ? figure.hat : figure.glasses;
}

void ShopMenuManager2::DressFigure(const Kind& kind, int index) {
  Sprite* slot = FigureSlot(kind);
  if (!slot) return;
  slot->picture = Image(kind, index);
  slot->Object().SetActive(true);
}

void ShopMenuManager2::DressRunCharacter(const Kind& kind, int index) {
  PlayerController& player = gm->Player();
  Sprite* slot = kind.isHat ? player.hat : player.glasses;
  if (!slot) return;
  slot->picture = Image(kind, index);
  if (kind.isHat && player.hatMask) player.hatMask->picture = slot->picture;
  slot->Object().SetActive(true);
}

void ShopMenuManager2::UndressRunCharacter(const Kind& kind) {
  PlayerController& player = gm->Player();
  SetShown(kind.isHat ? player.hat : player.glasses, false);
}

bool ShopMenuManager2::Previewing(const Kind& kind, int index) const {
  const Sprite* slot = FigureSlot(kind);
  return slot && slot->Object().ActiveSelf() && slot->picture == Image(kind, index);
}

// Saved as owned, not worn.
void ShopMenuManager2::TakeOff(const Kind& kind, int index) {
  SavePref(kind.keys[static_cast<std::size_t>(index)], 1);
  kind.states[static_cast<std::size_t>(index)] = 1;
  SetShown(kind.vSigns[static_cast<std::size_t>(index)], false);
}

void ShopMenuManager2::ItemsToPlayer() {
  if (!gm) return;
  for (const Kind& kind : {Glasses(), Hats()}) {
    kind.lastV = LowestWorn(kind.states);
    if (kind.lastV < 0) {
      SetShown(FigureSlot(kind), false);
      continue;
    }
    DressFigure(kind, kind.lastV);
    SetShown(kind.vSigns[static_cast<std::size_t>(kind.lastV)], true);
  }
}

void ShopMenuManager2::HideUnwornOnFigure() {
  if (!gm) return;
  for (const Kind& kind : {Glasses(), Hats()})
    if (kind.lastV < 0) SetShown(FigureSlot(kind), false);
}

void ShopMenuManager2::RemoveItems() {
  if (!gm) return;
  for (const Kind& kind : {Hats(), Glasses()}) {
    if (kind.lastV < 0) continue;
    TakeOff(kind, kind.lastV);
    UndressRunCharacter(kind);
    SetShown(FigureSlot(kind), false);
    kind.lastV = -1;
  }
}

void ShopMenuManager2::ChooseGlasses(const Item& item) {
  if (gm) ChooseItem(Glasses(), item);
}

void ShopMenuManager2::ChooseHat(const Item& item) {
  if (gm) ChooseItem(Hats(), item);
}

// A tap shows a locked item for sale (or ends that preview), takes a worn one off, or wears an
// owned one in place of the one worn before.
void ShopMenuManager2::ChooseItem(const Kind& kind, const Item& item) {
  if (!InKind(kind.states, item.id)) return;
  const int state = kind.states[static_cast<std::size_t>(item.id)];
  if (state <= 0) {
    PreviewForSale(kind, item);
    return;
  }
  SetShown(gemsBtn, false);
  if (state > 1) {
    TakeOff(kind, item.id);
    SetShown(FigureSlot(kind), false);
    UndressRunCharacter(kind);
    SetShown(selectedText, false);
    return;
  }
  Wear(kind, item.id);
}

void ShopMenuManager2::PreviewForSale(const Kind& kind, const Item& item) {
  if (Previewing(kind, item.id)) {
    SetShown(gemsBtn, false);
    SetShown(selectedText, false);
    if (kind.lastV >= 0) TakeOff(kind, kind.lastV);
    SetShown(FigureSlot(kind), false);
    return;
  }
  // What is on show now is for sale, not worn: the caption would cover the price.
  SetShown(selectedText, false);
  SetShown(gemsBtn, true);
  SetNumberText(gemAmount, item.coast);
  kind.lastBeforeBuy = item.id;
  if (kind.lastV >= 0) {
    TakeOff(kind, kind.lastV);
    UndressRunCharacter(kind);
  }
  kind.lastV = -1;
  DressFigure(kind, item.id);
}

// Also the end of a purchase: state 2 saved, the tick shown, the item on both figures.
void ShopMenuManager2::Wear(const Kind& kind, int index) {
  SavePref(kind.keys[static_cast<std::size_t>(index)], 2);
  kind.states[static_cast<std::size_t>(index)] = 2;
  SetShown(gemsBtn, false);
  SetShown(selectedText, true);
  if (kind.lastV >= 0 && kind.lastV != index) TakeOff(kind, kind.lastV);
  kind.lastV = index;
  SetShown(kind.vSigns[static_cast<std::size_t>(index)], true);
  DressFigure(kind, index);
  DressRunCharacter(kind, index);
}

}  // namespace updraft
