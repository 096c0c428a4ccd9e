// The moves between the main menu and the three shop pages, between the pages themselves, and
// from the dead menu straight to the upgrades page.
#include "game_flow/game_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/services/pref_store.hpp"
#include "platform/render/text_label.hpp"
#include "player/player_controller.hpp"
#include "scoring/score_system.hpp"
#include "shops/coins_shop_manager.hpp"
#include "shops/shop_menu_manager2.hpp"
#include "shops/upgrades_shop_manager.hpp"

namespace updraft {
namespace {

constexpr float kSwipeSoundDelay = 0.35f;
constexpr float kMainMenuAwaySeconds = 0.5f;
constexpr float kPageHideDelay = 0.3f;
constexpr float kCharacterBackDelay = 0.1f;
constexpr float kUpgradesUnlockDelay = 0.25f;  // the upgrades page keeps the menu locked longer

bool Showing(const SceneObject* object) { return object && object->ActiveInHierarchy(); }

// The best score sits where a page's header has its tabs: it gives way while a page is open.
void ShowBestScore(const GameManager& gm, bool shown) {
  if (gm.scoreSystem && gm.scoreSystem->newHighScoreText)
    gm.scoreSystem->newHighScoreText->Object().SetActive(shown);
}

void PlayOn(SceneObject* page, std::string_view state) {
  if (!page) return;
  if (Animator* anim = page->Get<Animator>()) anim->Play(state);
}

}  // namespace

// --- opening from the main menu ------------------------------------------------------------------

bool GameManager::BeginOpeningPage(bool pageCoinButton) {
  if (cantPress || players.empty()) return false;
  cantSwitchFromUpgradeMenu = false;
  Show(buyMoreCoinsBtn, false);
  if (pageCoinButton) Show(moreCoinsBtnFromOtherMenu, true);
  return true;
}

void GameManager::BringShop() {
  if (!shop || !BeginOpeningPage(true)) return;
  StartSequence("OpenPage", OpenPage(shop, shop2 ? &shop2->cantPress : nullptr));
  cantPress = true;
}

void GameManager::BringUpgradesShop() {
  if (!upgradesShop || !BeginOpeningPage(true)) return;
  StartSequence("OpenPage", OpenPage(upgradesShop, upgradesShop2 ? &upgradesShop2->cantPress : nullptr));
  cantPress = true;
}

void GameManager::BringCoinsShop() {
  if (!coinsShop || !BeginOpeningPage(false)) return;
  StartSequence("OpenPage", OpenPage(coinsShop, coinsShop2 ? &coinsShop2->cantPress : nullptr));
  cantPress = true;
}

// Every page slides in from below: an animator that was hidden at the end of its slide out
// would otherwise come back where it stopped, off the screen.
Sequence GameManager::OpenPage(SceneObject* page, bool* pageCantPress) {
  co_await Wait(0);
  SetMainMenuBool("goUp", true);
  Player().SetAnimBool("reset", false);
  page->SetActive(true);
  ShowBestScore(*this, false);
  Player().openShop = true;
  if (pageCantPress) *pageCantPress = false;
  if (page == shop && shop2) shop2->Reset();
  PlayOn(page, "shopComeAnim");
  co_await Wait(kSwipeSoundDelay);
  PlaySfx("swipeMenu");
}

// --- closing back to the main menu ---------------------------------------------------------------

void GameManager::BeginClosingPage(bool pageCoinButton) {
  cantSwitchFromUpgradeMenu = true;
  StartMainMenuSoundEffect();
  if (pageCoinButton) Show(moreCoinsBtnFromOtherMenu, false);
  SetMainMenuBool("goUp", false);
  SetMainMenuBool("StayUp", false);
}

Sequence GameManager::CloseShop() {
  BeginClosingPage(true);
  co_await Wait(kMainMenuAwaySeconds);
  Player().openShop = false;
  StartSequence("CloseShop2", CloseShop2(0, false));
  co_await Wait(kPageHideDelay);
  Show(shop, false);
}

Sequence GameManager::CloseUpgradesShop() {
  BeginClosingPage(true);
  co_await Wait(kMainMenuAwaySeconds);
  Player().openShop = false;
  StartSequence("CloseShop2", CloseShop2(kUpgradesUnlockDelay, false));
  co_await Wait(kPageHideDelay);
  Show(upgradesShop, false);
}

// A page opened again while this one closes ("goUp" back on) keeps the coins page where it is.
Sequence GameManager::CloseCoinsShop() {
  BeginClosingPage(false);
  co_await Wait(kMainMenuAwaySeconds);
  if (MainMenuGoingUp()) co_return;
  Player().openShop = false;
  StartSequence("CloseShop2", CloseShop2(0, true));
  co_await Wait(kPageHideDelay);
  if (MainMenuGoingUp()) co_return;
  Show(coinsShop, false);
}

// Runs on the controller: the page that started it is hidden before it ends.
Sequence GameManager::CloseShop2(float extraDelay, bool stopIfReopened) {
  co_await Wait(kCharacterBackDelay);
  if (stopIfReopened && MainMenuGoingUp()) co_return;
  if (!playing) {
    Show(buyMoreCoinsBtn, true);
    ShowBestScore(*this, true);
  }
  PlayerController& player = Player();
  player.Object().SetPosition({0, PlayerController::kParkedY, 0});
  player.SetAnimBool("goDown", false);
  player.SetAnimBool("reset", true);
  if (extraDelay > 0) co_await Wait(extraDelay);
  cantPress = false;
}

// --- from page to page ---------------------------------------------------------------------------

void GameManager::SwitchPage(SceneObject* hidden, SceneObject* shown) {
  Show(hidden, false);
  Show(shown, true);
  PlayOn(shown, "shopDontMove");
}

void GameManager::FromSomeMenuToCharactersMenu() {
  if (cantSwitchFromUpgradeMenu || !shop) return;
  Show(moreCoinsBtnFromOtherMenu, true);
  SwitchPage(Showing(upgradesShop) ? upgradesShop : coinsShop, shop);
  if (!shop2) return;
  shop2->cantPress = false;
  shop2->Reset();
}

void GameManager::FromSomeMenuToUpgradesMenu() {
  if (cantSwitchFromUpgradeMenu || !upgradesShop) return;
  Show(moreCoinsBtnFromOtherMenu, true);
  SwitchPage(Showing(shop) ? shop : coinsShop, upgradesShop);
  if (upgradesShop2 && !Showing(newUpgrade)) upgradesShop2->cantPress = false;
}

void GameManager::FromSomeMenuToCoinsMenu() {
  if (cantSwitchFromUpgradeMenu || !coinsShop) return;
  Show(moreCoinsBtnFromOtherMenu, false);
  SwitchPage(Showing(upgradesShop) ? upgradesShop : shop, coinsShop);
  if (coinsShop2) coinsShop2->cantPress = false;
}

// --- from the dead menu --------------------------------------------------------------------------

void GameManager::FromDeadMenuToUpgradeMenu() {
  if (cantPress2 || !upgradesShop) return;
  cantSwitchFromUpgradeMenu = false;
  PlayWipe("changeMenu");
  StartSequence("FromDeadMenuToUpgradeMenu2", FromDeadMenuToUpgradeMenu2());
  cantPress2 = true;
}

Sequence GameManager::FromDeadMenuToUpgradeMenu2() {
  co_await Wait(kMainMenuAwaySeconds);
  ReturnRunToMainMenu(true);
  co_await Wait(0);
  ResetBackgrounds();
  cantPress = false;
  co_await Wait(kPageHideDelay);
  PlayerController& player = Player();
  // On its way down to the page: the menu's late park would pull it back up.
  player.StopSequence("ResetPlayer2");
  player.SetAnimBool("reset", false);
  upgradesShop->SetActive(true);
  ShowBestScore(*this, false);
  PlayOn(upgradesShop, "shopDontMove");
  player.openShop = true;
  if (upgradesShop2) upgradesShop2->cantPress = false;
  co_await Wait(kSwipeSoundDelay);
  PlaySfx("swipeMenu");
  cantPress2 = false;
}

// --- the main menu's parameters and the profile --------------------------------------------------

bool GameManager::MainMenuGoingUp() const {
  const Animator* anim = mainMenu ? mainMenu->Get<Animator>() : nullptr;
  return anim && anim->GetBool("goUp");
}

void GameManager::SetMainMenuBool(std::string_view parameter, bool value) {
  if (!mainMenu) return;
  if (Animator* anim = mainMenu->Get<Animator>()) anim->SetBool(parameter, value);
}

// What is loaded stays in memory until the game starts again.
void GameManager::RemoveProgress() { GetServices().prefs->DeleteAll(); }

}  // namespace updraft
