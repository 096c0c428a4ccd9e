#include "shops/shop_menu_manager2.hpp"

#include "game_flow/game_manager.hpp"
#include "game_flow/gameplay_menu_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/input/input.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/text_label.hpp"
#include "shops/big_player.hpp"

namespace updraft {

// The page starts inactive, so by its first activation the controller has loaded the profile.
void ShopMenuManager2::Awake() {
  currentMenu = shopPlayers;
  gm = Find<GameManager>();
  gameplayMenuManager = Find<GameplayMenuManager>();
  if (gm) upgradesShopManager = gm->upgradesShop2;
  if (!anim2) anim2 = Object().GetInParents<Animator>();
  if (!gm) return;
  playerNum2 = gm->selectedPlayer;
  Previewed().Object().SetActive(true);
  ResetBigPlayerName();
  if (SceneObject* tick = vSigns[static_cast<std::size_t>(playerNum2)]) tick->SetActive(true);
  ItemsToPlayer();
  RefreshLocks();
}

// The close slid the page away and its animator stays where it ended: opened again, the page
// stands in place.
void ShopMenuManager2::OnActivated() {
  if (anim2) anim2->Play("shopDontMove");
}

void ShopMenuManager2::Update() {
  if (GameManager::developmentKeys && GetInput().KeyPressed(Key::V)) CloseShop();
  SlideTab();
  if (moveBigPlayer) SlideFigure();
}

void ShopMenuManager2::SlideTab() {
  if (!currentMenu) return;
  Vec3 p = currentMenu->LocalPosition();
  x = SmoothDamp(p.x, moveRight ? kPageOffset : 0, moveSpeed, kTabSmoothing, GetTime().deltaTime);
  p.x = x;
  currentMenu->SetLocalPosition(p);
}

void ShopMenuManager2::SlideFigure() {
  SceneObject& figure = Previewed().Object();
  Vec3 p = figure.LocalPosition();
  xBig = SmoothDamp(p.x, kFigureX, moveSpeed2, kFigureSmoothing, GetTime().deltaTime);
  p.x = xBig;
  figure.SetLocalPosition(p);
}

// playerNum2 only ever holds a character index: the controller's selection is brought into
// range at load, and the slots preview fixed indices.
BigPlayer& ShopMenuManager2::Previewed() const { return *bigPlayers[static_cast<std::size_t>(playerNum2)]; }

void ShopMenuManager2::ResetBigPlayerName() {
  if (!gm || !bigPlayerName) return;
  if (gm->selectedPlayer < 0 || gm->selectedPlayer >= kCharacters) return;
  bigPlayerName->SetText(kNames[gm->selectedPlayer]);
}

void ShopMenuManager2::MovePlayerDown(int n) {
  if (n < 0 || n >= kCharacters) return;
  StopSequence("ShootStars");
  count1 = 0;
  SceneObject& figure = bigPlayers[static_cast<std::size_t>(n)]->Object();
  figure.SetActive(true);
  Vec3 p = figure.LocalPosition();
  p.x = kFigureStartX;
  figure.SetLocalPosition(p);
  playerNum2 = n;
  moveBigPlayer = true;
}

// --- tabs and arrows -----------------------------------------------------------------------------

void ShopMenuManager2::ShowTab(SceneObject* tab) {
  const std::array<SceneObject*, 3> tabs = {shopPlayers, shopGlasses, shopHat};
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    if (tabs[i]) tabs[i]->SetActive(tabs[i] == tab);
    if (tabFaces[i]) tabFaces[i]->color = tabs[i] == tab ? tabCurrent : tabIdle;
  }
  currentMenu = tab;
  if (characterBtn) characterBtn->SetActive(false);
  if (gemsBtn) gemsBtn->SetActive(false);
}

void ShopMenuManager2::SetArrows(bool leftUsable, bool rightUsable) {
  if (leftArrow) leftArrow->color = leftUsable ? activeArrow : disableArrow;
  if (rightArrow) rightArrow->color = rightUsable ? activeArrow : disableArrow;
}

// A tab opens on the page that holds what is shown: the owl's slot is on the second page.
void ShopMenuManager2::BringPlayersShop() {
  if (characterBtn && characterBtn->ActiveSelf() && currentMenu == shopPlayers) {
    characterBtn->SetActive(false);
    Reset();
    return;
  }
  ShowTab(shopPlayers);
  moveRight = playerNum2 > 2;
  if (currentMenu) {
    Vec3 p = currentMenu->LocalPosition();
    p.x = moveRight ? kPageOffset : 0;
    currentMenu->SetLocalPosition(p);
  }
  SetArrows(moveRight, !moveRight);
  HideUnwornOnFigure();
}

// Leaving the characters tab gives up the preview of a locked character.
void ShopMenuManager2::BringItemsTab(SceneObject* tab, bool rightUsable) {
  if (characterBtn && characterBtn->ActiveSelf()) {
    Previewed().Object().SetActive(false);
    ResetBigPlayerName();
    if (gm) MovePlayerDown(gm->selectedPlayer);
  }
  ShowTab(tab);
  if (selectedText) selectedText->SetActive(false);
  HideUnwornOnFigure();
  moveRight = false;
  if (currentMenu) {
    Vec3 p = currentMenu->LocalPosition();
    p.x = 0;
    currentMenu->SetLocalPosition(p);
  }
  SetArrows(false, rightUsable);
}

void ShopMenuManager2::BringGlassesShop() { BringItemsTab(shopGlasses, true); }

// Three hats fit on one page.
void ShopMenuManager2::BringHatShop() { BringItemsTab(shopHat, false); }

void ShopMenuManager2::Reset() {
  if (!gm) return;
  Previewed().Object().SetActive(false);
  ResetBigPlayerName();
  MovePlayerDown(gm->selectedPlayer);
  BringPlayersShop();
}

void ShopMenuManager2::RightArrowBtn() {
  if (moveRight || currentMenu == shopHat) return;
  SetArrows(true, false);
  moveRight = true;
}

void ShopMenuManager2::LeftArrowBtn() {
  if (!moveRight) return;
  SetArrows(false, true);
  moveRight = false;
}

void ShopMenuManager2::CloseShop() {
  if (cantPress || !gm) return;
  if (anim2) anim2->Play("closeShopAnim");
  StartSequence("CloseShop", gm->CloseShop());
  cantPress = true;
}

}  // namespace updraft
