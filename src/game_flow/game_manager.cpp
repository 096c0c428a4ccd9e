/*
 * Prepares the game at launch and leads from the main menu into a run. Awake brings the saved
 * profile into range, finds the other systems and shows the selected character; StartGame then
 * either releases the run or holds spawner, score and movement until the head-start offer is
 * answered. Both ways end in CloseHeadStartMenu, where showHeadStart decides whether control
 * returns at once or after a short wait. Timed steps run as named sequences alongside the normal
 * updates.
 */
#include "game_flow/game_manager.hpp"

#include "audio_ui/audio_manager.hpp"
#include "audio_ui/sound_effects.hpp"
#include "course/spawn_system.hpp"
#include "game_flow/counter_menu_manager.hpp"
#include "game_flow/effect_pools.hpp"
#include "game_flow/gameplay_menu_manager.hpp"
#include "game_flow/label_number.hpp"
#include "game_flow/profile_ranges.hpp"
#include "game_flow/profile_keys.hpp"
#include "hazards/tiling.hpp"
#include "monetisation/ad_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/input/input.hpp"
#include "platform/services/pref_store.hpp"
#include "player/camera_shake.hpp"
#include "player/player_controller.hpp"
#include "player/swipe.hpp"
#include "rewards/toy_timer_manager.hpp"
#include "rewards/wheel_timer_manager.hpp"
#include "scoring/score_system.hpp"
#include "shops/head_start_manager.hpp"

namespace updraft {

// Does no checking: `players` must not be empty, and selectedPlayer must be a valid index, which
// Awake sees to by falling back to 0.
PlayerController& GameManager::Player() const { return *players[static_cast<std::size_t>(selectedPlayer)]; }

bool GameManager::PauseButtonShowing() const { return pauseBtn && pauseBtn->ActiveSelf(); }

void GameManager::Awake() {
  FitToScreen();
  PrefStore& prefs = *GetServices().prefs;
  // First of all: every reader below and in the other objects' start hooks then sees sane values.
  BringProfileIntoRange(prefs, GetServices().log);
  selectedPlayer = prefs.GetInt(keys::SelectedPlayer);
  if (selectedPlayer < 0 || selectedPlayer >= static_cast<int>(players.size())) selectedPlayer = 0;
  currentSpeed = speed;
  spawnHarderAmount = spawnHarderFasterAmount;
  if (!NoMenuCheck && mainMenu) mainMenu->SetActive(true);
  FindCollaborators();
  for (std::size_t i = 0; i < players.size(); ++i)
    players[i]->Object().SetActive(static_cast<int>(i) == selectedPlayer);
  DressSelectedPlayer();
  if (hacks) PlayerProtected = true;
  timesDied = prefs.GetInt(keys::Died);
  // Must come before LoadProfile, which would otherwise read the music and sound settings before
  // their first-launch values are written.
  ApplyFirstLaunch();
  LoadProfile();
  StartSequence("Start2", Start2());
}

void GameManager::FindCollaborators() {
  spawnSystem = Find<SpawnSystem>();
  gameplayMenuManager = Find<GameplayMenuManager>();
  scoreSystem = Find<ScoreSystem>();
  shake = Find<CameraShake>();
  allBgObjects.clear();
  GetScene().FindAll(allBgObjects);
  // Recorded here because StartSpawn later moves the spawner to a height that depends on the
  // character.
  if (spawnSystem) spawnSystemStartYPos = spawnSystem->Object().Position().y;
  wheelTimerManager = Find<WheelTimerManager>();
  toyTimerManager = Find<ToyTimerManager>();
  adManager = Find<AdManager>();
  counterMenu = Find<CounterMenuManager>();
  headStartManager = Find<HeadStartManager>();
  audioManager = Find<AudioManager>();
  swipe = Find<Swipe>();
}

void GameManager::DressSelectedPlayer() {
  PrefStore& prefs = *GetServices().prefs;
  for (std::size_t i = 0; i < glasses.size(); ++i) glasses[i] = prefs.GetInt(keys::Glasses[i]);
  for (std::size_t i = 0; i < hats.size(); ++i) hats[i] = prefs.GetInt(keys::Hats[i]);
  PutItemOnPlayer();
}

// The stored value makes this run once. At 0 it can switch music and sound on; at 0 or 1 it saves
// the first-launch gems and then stores 2, so later launches return early. A stored 1 therefore
// leaves the sound settings as they are.
void GameManager::ApplyFirstLaunch() {
  PrefStore& prefs = *GetServices().prefs;
  const int firstTime = prefs.GetInt(keys::FirstTimeLaunch);
  if (firstTime > 1) return;
  if (firstTime == 0 && prefs.GetInt(keys::FirstTimeLaunch2) <= 0) {
    prefs.SetInt(keys::Music, 1);
    prefs.SetInt(keys::Sound, 1);
  }
  Wallet::SaveFirstLaunchGems(prefs);
  prefs.SetInt(keys::FirstTimeLaunch, 2);
}

void GameManager::LoadProfile() {
  PrefStore& prefs = *GetServices().prefs;
  shields = prefs.GetInt(keys::Shields);
  lifes = prefs.GetInt(keys::Lifes);
  headStarts = prefs.GetInt(keys::HeadStarts);
  coinsBomb = prefs.GetInt(keys::CoinsBomb);
  magnet = prefs.GetInt(keys::Magnet);
  boost = prefs.GetInt(keys::Boost);
  spawnPercent = prefs.GetInt(keys::SpawnPercent);
  hasMusic = prefs.GetInt(keys::Music);
  hasSounds = prefs.GetInt(keys::Sound);
}

// The character is parked 0.6 seconds in, and the second swipe sounds at 0.78. Until then neither
// the parked height nor "reset" is set here, and StartGame uses both to tell whether the character
// has arrived.
Sequence GameManager::Start2() {
  co_await Wait(0.43f);
  PlaySfx("swipeMenu");
  co_await Wait(0.17f);
  PlayerController& player = Player();
  player.Object().SetPosition({0, PlayerController::kParkedY, 0});
  player.SetAnimBool("reset", true);
  co_await Wait(0.18f);
  PlaySfx("swipeMenu");
}

void GameManager::Start() {
  backgrounds = allBgObjects;
  GetServices().screen.neverSleep = true;
}

void GameManager::GrowSmokePool() { if (effectPools) effectPools->objectsSmoke.Grow(); }
void GameManager::GrowSmokeEndPool() { if (effectPools) effectPools->objectsSmokeEnd.Grow(); }
void GameManager::GrowCoinsBomsCoinsPool() { if (effectPools) effectPools->objectsCoinsBomsCoins.Grow(); }
void GameManager::AddToSmokePool(SceneObject& object) { if (effectPools) effectPools->objectsSmoke.Add(object); }
void GameManager::AddToSmokeEndPool(SceneObject& object) { if (effectPools) effectPools->objectsSmokeEnd.Add(object); }
void GameManager::AddToCoinsBomsCoinsPool(SceneObject& object) { if (effectPools) effectPools->objectsCoinsBomsCoins.Add(object); }

void GameManager::PlaySfx(std::string_view name) const { SoundEffects::Play(name); }

void GameManager::StartRunMusic() {
  if (hasMusic != 1 || !audioManager) return;
  audioManager->PlayMusic();
  audioManager->TransitionToPlay(0.01f);
}

// Clears the side and attack flags as well, so no pose from earlier play carries over into the new
// state.
void GameManager::SetRunBools(bool up) {
  PlayerController& player = Player();
  player.SetAnimBool("up", up);
  player.SetAnimBool("left", false);
  player.SetAnimBool("right", false);
  player.SetAnimBool("upAttack", false);
}

// cantPress shuts out a second press: it is tested first and set at the end, so one press starts
// one run.
void GameManager::StartGame() {
  if (cantPress) return;
  freezeDoubleTap = true;
  if (buyMoreCoinsBtn) buyMoreCoinsBtn->SetActive(false);
  if (gemsLabel) gemsLabel->SetActive(false);
  PlayerController& player = Player();
  // Either sign of arrival is enough; only a character that is neither reset nor parked takes the
  // early-start route. The exact comparison works because Start2 sets the height from the same
  // constant.
  if (!player.AnimBool("reset") && player.Object().Position().y != PlayerController::kParkedY)
    player.StartGameBeforePlayerCame();
  if (scoreSystem) scoreSystem->SetScoreText("0");
  usedTiltPhoneOnce = false;
  if (gameplayMenuManager) gameplayMenuManager->ResetCoins();
  if (Animator* menuAnim = mainMenu ? mainMenu->Get<Animator>() : nullptr) menuAnim->SetBool("Clicked", true);
  playing = true;
  SetRunBools(true);
  // Must come before MainMenuExit, which reads the showHeadStart set here to decide whether to
  // open the offer.
  OfferOrSkipHeadStart(false);
  StartSequence("MainMenuExit", MainMenuExit());
  if (timesDiedFromLaunch > 0) StartRunMusic();
  cantPress = true;
}

bool GameManager::HeadStartOffered() const {
  if (!headStartManager) return false;  // nothing could answer the offer and the run would stay frozen
  const int price = ParseLabelNumber(headStartManager->coinsToBuyHeadStartText);
  const int banked = gameplayMenuManager ? gameplayMenuManager->totalCoinsText : 0;
  // The offer needs enough banked coins or a head start in stock. With a price of 100 and 60
  // banked, it appears only if headStarts is above 0. Without a menu manager the bank counts as 0.
  return !(banked < price && headStarts <= 0);
}

// The run either starts at once or waits, frozen, for the head-start offer to be answered.
// A restart holds the spawner and score through their flags directly.
void GameManager::OfferOrSkipHeadStart(bool holdDirectly) {
  if (!HeadStartOffered()) {
    // Cleared before the call, because CloseHeadStartMenu would otherwise take the delayed path
    // meant for an answered offer.
    showHeadStart = false;
    CloseHeadStartMenu();
    return;
  }
  if (holdDirectly) {
    if (spawnSystem) spawnSystem->freezeSpawn = true;
    if (scoreSystem) scoreSystem->pauseScore = true;
  } else {
    if (spawnSystem) spawnSystem->StopSpawn();
    if (scoreSystem) scoreSystem->StopScore();
  }
  Player().disableMovement = true;
  showHeadStart = true;
}

// Counted from the start, the offer opens after 0.2 seconds, double taps are allowed again after
// 0.5 and the menu is switched off after 0.9, which leaves its exit animation time to play.
Sequence GameManager::MainMenuExit() {
  co_await Wait(0.2f);
  if (showHeadStart) OpenHeadStartMenu();
  co_await Wait(0.3f);
  freezeDoubleTap = false;
  co_await Wait(0.4f);
  if (mainMenu) mainMenu->SetActive(false);
}

// Spawner and score start at once on both paths. After an offer, only the pause button and
// movement wait another half second.
void GameManager::CloseHeadStartMenu() {
  if (spawnSystem) spawnSystem->StartSpawn();
  if (scoreSystem) scoreSystem->StartScore();
  if (showHeadStart) {
    StartSequence("CloseHeadStartMenu2", CloseHeadStartMenu2());
    return;
  }
  RefreshPauseButton();
  Player().disableMovement = false;
}

// A head start taken on the offer is a boost: it keeps the button until it ends.
Sequence GameManager::CloseHeadStartMenu2() {
  co_await Wait(0.5f);
  RefreshPauseButton();
  Player().disableMovement = false;
}

// Shows the hint once per run: StartGame clears the flag, and further calls before that do
// nothing.
void GameManager::ShowTiltPhone() {
  if (usedTiltPhoneOnce) return;
  usedTiltPhoneOnce = true;
  StartSequence("ShowTiltPhone", ShowTiltPhone2());
}

Sequence GameManager::ShowTiltPhone2() {
  if (phoneTilt) phoneTilt->SetActive(true);
  co_await Wait(2.5f);
  if (phoneTilt) phoneTilt->SetActive(false);
}

void GameManager::Update() {
  HandleDevelopmentKeys();
  // A tap acts here only while the character is dying, where it cuts the wait short.
  if (swipe && swipe->realTap && dying) QuickDeadStart();
}

void GameManager::HandleDevelopmentKeys() {
  const Input& input = GetInput();
  if (!developmentKeys) return;
  if (input.KeyPressed(Key::Num1)) ChangeCameraColor();
  if (input.KeyPressed(Key::Num2)) ChangeCameraColorBack();
  if (input.KeyPressed(Key::Z)) StartGame();
  if (input.KeyPressed(Key::X)) Dead();
  if (input.KeyPressed(Key::C)) Restart();
  if (input.KeyPressed(Key::Q)) GetScene().time.timeScale = 0.4f;
  if (input.KeyPressed(Key::E)) GetScene().time.timeScale = 1.0f;
  // Empties the store only; the values that LoadProfile has already read stay in their fields.
  if (input.KeyPressed(Key::F)) GetServices().prefs->DeleteAll();
}

// The visible pause button stands for "may be paused now", so losing focus in a menu, or while a
// power-up holds the button back, does not pause.
void GameManager::OnFocusLost() {
  if (PauseButtonShowing()) Pause();
}

}  // namespace updraft
