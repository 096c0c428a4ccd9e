#pragma once

#include <array>
#include <vector>

#include "game_flow/pause_button_rule.hpp"
#include "platform/core/scene.hpp"
#include "run_state/run_flags.hpp"

namespace updraft {

class Animator;
class Camera;
class AdManager;
class AudioManager;
class CameraController;
class CameraShake;
class CoinsShopManager;
class CounterMenuManager;
class EffectPools;
class GameplayMenuManager;
class HeadStartManager;
class LevelPortal;
class PlayerController;
class ScoreSystem;
class ShopMenuManager2;
class SpawnSystem;
class Chest;
class ToyMachine;
class ToyTimerManager;
class Tiling;
class Sprite;
class Swipe;
class UpgradesShopManager;
class Wheel;
class WheelTimerManager;

// The one controller of the scene and of every run: the shared run flags (its RunFlags base),
// the run's speed and difficulty, the consumable counts loaded from the profile, the references
// to every menu and the effect pools. Its sources are split by concern: start-up and runs
// (game_manager.cpp), death and revive (game_manager_death.cpp), pause (game_manager_pause.cpp),
// level colours (game_manager_levels.cpp) and screen fitting (game_manager_screen.cpp).
class GameManager : public Behaviour, public RunFlags {
 public:
  // The shared run flags (playing, PlayerProtected, PlayerProtectedFromShield, hasMusic, hasSounds,
  // developmentKeys) are RunFlags' class-wide members, reached here as GameManager::playing etc.

  // --- speed and difficulty --------------------------------------------------------------------
  float speed = 0;
  float currentSpeed = 0;
  float fasterAmount = 0;
  float spawnHarderAmount = 0;
  float spawnHarderFasterAmount = 0;
  float spawnHarderFasterFasterAmount = 0;
  float speedToBoost = 0;

  // --- profile-backed counters -----------------------------------------------------------------
  int shields = 0;
  int lifes = 0;
  int headStarts = 0;
  int boost = 0;
  int coinsBomb = 0;
  int magnet = 0;
  int spawnPercent = 0;
  int timesDied = 0;
  int selectedPlayer = 0;
  std::array<int, 4> glasses{};
  std::array<int, 3> hats{};

  // --- run bookkeeping -------------------------------------------------------------------------
  int timesDiedFromLaunch = 0;
  int timesDieBeforeAd = 2;
  int timesDieBeforeAd2 = 0;
  bool justGotRevived = false;
  bool quickdie = false;
  bool dying = false;  // from a death until its menu opens: the 1.9 s a tap can cut short
  float savePlayerXPositionBeforeDie = 0;
  bool showHeadStart = false;
  bool usedTiltPhoneOnce = false;
  bool nowRewardedAd = false;
  bool showedCheapAd = false;
  float spawnSystemStartYPos = 0;
  std::vector<Tiling*> allBgObjects;
  std::vector<Tiling*> backgrounds;
  LevelPortal* currentPortal = nullptr;
  int courseColour = 1;  // the level colour scheme showing: 1 or 2

  // --- input locks and flags kept for other parts of the game ---------------------------------
  bool cantPress = false;
  bool cantPress2 = false;
  bool freezeDoubleTap = false;
  bool freezeCloseMenu = false;
  bool pauseAfterPauseEnd = false;
  bool cantSwitchFromUpgradeMenu = false;
  bool buyFromOutOfCoins = false;
  bool wheelReady = false;
  bool adTimerReady = false;

  // --- editor switches -------------------------------------------------------------------------
  bool NoMenuCheck = false;
  bool NoSpawnCheck = false;
  bool CheckOnePattern = false;
  bool hacks = false;

  // --- scene references ------------------------------------------------------------------------
  std::vector<PlayerController*> players;
  SceneObject* mainMenu = nullptr;
  SceneObject* deadMenu = nullptr;
  SceneObject* pauseBtn = nullptr;
  SceneObject* pauseMenu = nullptr;
  SceneObject* flash = nullptr;
  Animator* pass = nullptr;
  CameraController* cam = nullptr;
  SceneObject* phoneTilt = nullptr;
  SceneObject* buyMoreCoinsBtn = nullptr;
  SceneObject* gemsLabel = nullptr;
  SceneObject* headStartMenu = nullptr;
  SceneObject* OutOfShieldsMenu = nullptr;
  SceneObject* OutOfCoinsMenu = nullptr;
  SceneObject* deadMenuBtnsWithLife = nullptr;
  SceneObject* deadMenuBtnsWithoutLife = nullptr;
  SceneObject* deadMenuBtnBuyLife = nullptr;
  SceneObject* deadMenuBtnUseLife = nullptr;
  SceneObject* deadMenuSubMenu = nullptr;
  SceneObject* picAdForMoneyBtn = nullptr;
  SceneObject* adForMoneyBtn = nullptr;
  SceneObject* adForMoneyBtn50 = nullptr;
  SceneObject* newUpgradeBtn = nullptr;
  SceneObject* reviveAdPlusMoneyBtn = nullptr;
  SceneObject* reviveMoneyBtn = nullptr;
  SceneObject* reviveADBtn = nullptr;
  SceneObject* getCoinsMenu = nullptr;
  SceneObject* newUpgrade = nullptr;
  // The three shop pages (inactive while closed) and their controllers.
  SceneObject* shop = nullptr;
  ShopMenuManager2* shop2 = nullptr;
  SceneObject* upgradesShop = nullptr;
  SceneObject* coinsShop = nullptr;
  CoinsShopManager* coinsShop2 = nullptr;
  SceneObject* moreCoinsBtnFromOtherMenu = nullptr;  // the coin button of the characters and upgrades pages
  // The reward screens a coin or gem shower plays over (with the wheel's screen, the coins page,
  // the dead menu and the out-of-coins menu).
  SceneObject* gemAfterAdMenu = nullptr;
  SceneObject* chest = nullptr;
  // The chest screen's parts: its chest, the button into the panel of possible prizes, and the
  // hint to tap the chest.
  Chest* chestScript = nullptr;
  SceneObject* prizesBtn = nullptr;
  SceneObject* prizesMenu = nullptr;
  SceneObject* tap = nullptr;

  // Level colours.
  Color camColor1, camColor2, menuColor1, menuColor2, menuHeaderColor1, menuHeaderColor12;
  Sprite* pauseMenuImage = nullptr;
  Sprite* headStartImage = nullptr;
  Sprite* shieldsImage = nullptr;
  Sprite* outOfCoindImage = nullptr;
  Sprite* headStartHeaderImage = nullptr;
  Sprite* shieldsHeaderImage = nullptr;
  Sprite* outOfCoindHeaderImage = nullptr;

  // Screen fitting: the holders moved on screens taller than 9:16.
  float gap = 0;
  float cameraUpInDifferentScreenRatio = 0;
  SceneObject* newTopGameplayMenu = nullptr;
  SceneObject* menus = nullptr;
  SceneObject* newDieMenu = nullptr;
  SceneObject* newV = nullptr;
  SceneObject* newV2 = nullptr;
  SceneObject* newV3 = nullptr;
  SceneObject* newSubMenu = nullptr;
  SceneObject* newSubMenu2 = nullptr;
  SceneObject* newSubMenu3 = nullptr;
  SceneObject* newGameplayMenu = nullptr;
  SceneObject* newWheelTopGrassBg = nullptr;
  SceneObject* newSpawnSystem = nullptr;
  SceneObject* newDieBottomMenu = nullptr;
  SceneObject* shieldsMenu = nullptr;
  SceneObject* upgradesMenu = nullptr;
  SceneObject* settingsRestoreBtn = nullptr;

  SceneObject* settingsMenu = nullptr;
  SceneObject* wheelTopGrassBg = nullptr;  // the backdrop of the reward screens and the settings

  // The prize wheel's screen, its buttons and its wheel; the death menu doubles as its result
  // panel, showing only wheelS5 of its parts and the continue button.
  SceneObject* wheel = nullptr;
  SceneObject* wheelMenu = nullptr;
  Wheel* wheel2 = nullptr;
  SceneObject* wheelS1 = nullptr;
  SceneObject* wheelS2 = nullptr;
  SceneObject* wheelS3 = nullptr;
  SceneObject* wheelS4 = nullptr;
  SceneObject* wheelS5 = nullptr;
  SceneObject* wheelS6 = nullptr;
  SceneObject* continueBtn = nullptr;

  // The reward offers of the main menu and the coins page's advert pictures.
  SceneObject* wheelAd = nullptr;          // badge: a wheel spin for an advert
  SceneObject* gemAd = nullptr;            // badge: the free gems for an advert
  SceneObject* chestAd = nullptr;          // badge: the chest for an advert
  SceneObject* toyMachine = nullptr;       // the toy machine's screen
  SceneObject* toyAd = nullptr;            // badge: a play of the toy machine for an advert
  ToyTimerManager* toyTimerManager = nullptr;
  ToyMachine* toyMachine2 = nullptr;
  int toyCoinsPrize = 0;                   // coins a caught coin prize grants
  SceneObject* upgradeGemImg = nullptr;    // the coins page's advert button, gem picture
  SceneObject* upgradeChestImg = nullptr;  // the same button, chest picture

  // Found by type when the scene starts.
  SpawnSystem* spawnSystem = nullptr;
  GameplayMenuManager* gameplayMenuManager = nullptr;
  ScoreSystem* scoreSystem = nullptr;
  CameraShake* shake = nullptr;
  WheelTimerManager* wheelTimerManager = nullptr;
  AdManager* adManager = nullptr;
  CounterMenuManager* counterMenu = nullptr;
  HeadStartManager* headStartManager = nullptr;
  UpgradesShopManager* upgradesShop2 = nullptr;  // a scene reference: the shop page may be hidden
  AudioManager* audioManager = nullptr;
  Swipe* swipe = nullptr;

  // --- effect pools (a behaviour of their own on this object) ----------------------------------
  EffectPools* effectPools = nullptr;

  // --- operations: start-up and runs -----------------------------------------------------------
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnFocusLost() override;

  void StartGame();
  void CloseHeadStartMenu();
  void ShowTiltPhone();
  // The effect pools' operations, kept here under their old names.
  void GrowSmokePool();
  void GrowSmokeEndPool();
  void GrowCoinsBomsCoinsPool();
  void AddToSmokePool(SceneObject& object);
  void AddToSmokeEndPool(SceneObject& object);
  void AddToCoinsBomsCoinsPool(SceneObject& object);
  PlayerController& Player() const;  // players[selectedPlayer]
  bool PauseButtonShowing() const;
  // Shows or hides the pause button by its one rule; called at each moment that can change it.
  void RefreshPauseButton();
  RunView PauseButtonView() const;
  bool HeadStartOffered() const;
  void OpenHeadStartMenu();
  void CloseHeadStartMenuSound();
  void PutItemOnPlayer();
  // Sound effects play only while sounds are on (SoundEffects::Play).
  void PlaySfx(std::string_view name) const;

  // --- death, revive and restart ---------------------------------------------------------------
  void Dead();
  void QuickDeadStart();  // starts the QuickDead sequence
  void Revive();
  void Restart();
  void Menu();
  void BreakTheShield();
  void StartFlash();
  void HitWall();
  void DeadMenuSubMenu();
  void HideDeadMenuSubMenus();
  void CheckWhichDeadMenuBtnsShow();
  void StartMainMenuSoundEffect();

  // --- pause -----------------------------------------------------------------------------------
  void Pause();
  void ContinueAfterPaused();
  void ContinueAfterPaused2();
  void MenuAfterPaused();
  void StartFreezeCloseMenu();

  // --- back and the pause key (game_manager_back.cpp) ------------------------------------------
  void LateUpdate() override;
  // What the close or back button of the frontmost menu does; during a run, what the pause
  // button does.
  void Back();
  void TogglePause();

  // --- out-of-shields and out-of-coins menus (game_manager_shields.cpp) -------------------------
  void OpenOutOfShieldsMenu();
  void CloseOutOfShieldsMenu();
  void CloseOutOfShieldsMenu2();
  void OpenOutOfCoinsMenuFromOutOfShieldsMenu();
  void CloseOutOfCoinsMenuFromOutOfShieldsMenu();

  // --- shop navigation (game_manager_shops.cpp) ------------------------------------------------
  void BringShop();
  void BringUpgradesShop();
  void BringCoinsShop();
  // Run by the pages' own CloseShop after they play "closeShopAnim", owned by the page.
  Sequence CloseShop();
  Sequence CloseUpgradesShop();
  Sequence CloseCoinsShop();
  void FromSomeMenuToCharactersMenu();
  void FromSomeMenuToUpgradesMenu();
  void FromSomeMenuToCoinsMenu();
  void FromDeadMenuToUpgradeMenu();
  void RemoveProgress();

  // The reward screens' moves: the wipe covers the screen for the first part, and the character
  // waits parked below the view for the second before it comes back.
  static constexpr float kMoveCurtain = 0.5f;
  static constexpr float kCharacterReturnDelay = 0.6f;
  // --- the prize wheel's screen (game_manager_wheel.cpp) ----------------------------------------
  void BringWheel();
  void BringWheelAfterAd();  // an advert spin: no curtain, the wheel starts at the end of the frame
  void WheelCoinsMenu(int prize);
  void WheelCoinsMenuSounds();
  void FromWheelToMenu();
  void FromWheelToMenuWithoutPrize();
  // --- the chest screen and the gem reward scene (game_manager_chest.cpp) -----------------------
  void BringChest();
  void CloseChest();
  void BringPrizesMenu();
  void ClosePrizesMenu();
  void BringPrizeMenuAfteGemAd();
  void ClosePrizeMenuAfteGemAd();
  // --- reward screens (game_manager_rewards.cpp) ----------------------------------------------
  // A free play opens the machine; while it waits, an advert buys one or the countdown shakes.
  void BringToyMachine();
  void BringToyMachineAfterAd();  // a play bought with an advert
  void CloseToyMachine();
  void BringSettings();
  void CloseSettings();
  // What a prize caught in the toy machine grants, by its kind: 0 a life, 1 a head start,
  // 2 coins, 3 the first locked character (coins when every one is owned).
  void GrantToyPrize(int kind);

  // --- level colours and teleport --------------------------------------------------------------
  void ChangeCameraColor();
  void ChangeCameraColorBack();
  void JustChangingColorsBack();
  void TeleportPlayer(Vec3 position);

  // --- screen fitting --------------------------------------------------------------------------
  void FitToScreen();

 private:
  void FitToAspect(Camera& camera);
  void LowerBelowNotch(const Camera& camera);
  void LoadProfile();
  void ApplyFirstLaunch();
  void FindCollaborators();
  void DressSelectedPlayer();
  void HandleDevelopmentKeys();
  void OfferOrSkipHeadStart(bool holdDirectly);
  void StartRunMusic();
  void ResetRunDifficulty();
  void ResetCourse();
  void EndTeleport();
  void ResetBackgrounds();
  void ShakeCamera();
  void PlayWipe(std::string_view state);
  void SetRunBools(bool up);
  void ApplyLevelColours(bool level2);
  void ShowDeathMenu();
  void ShowMainMenu();
  void ParkPlayerAtMenu();
  void BackToMainMenuCommon();
  // The dead menu's way back to the main menu; towards the upgrades page it keeps the main menu
  // up, shows the pages' coin button, plays no menu sound and leaves the level bar filling.
  void ReturnRunToMainMenu(bool towardsUpgrades);
  bool BeginOpeningPage(bool pageCoinButton);
  void BeginClosingPage(bool pageCoinButton);
  bool MainMenuGoingUp() const;
  void SetMainMenuBool(std::string_view parameter, bool value);
  void SwitchPage(SceneObject* hidden, SceneObject* shown);
  void RevealPlayer();
  void SetPlayerDown();
  void ResumeAfterReveal();
  bool NewUpgradeShowing() const;
  bool AdvertOfferPossible() const;

  Sequence Start2();
  Sequence MainMenuExit();
  Sequence CloseHeadStartMenu2();
  Sequence OpenHeadStartMenu2();
  Sequence CloseHeadStartMenuSound2();
  Sequence ShowTiltPhone2();
  Sequence Dead2();
  Sequence QuickDead();
  Sequence Revive2();
  Sequence Restart2();
  Sequence Menu2();
  Sequence Flash();
  Sequence HitWall2();
  Sequence MainMenuSoundEffect();
  Sequence OpenPage(SceneObject* page, bool* pageCantPress);
  Sequence CloseShop2(float extraDelay, bool stopIfReopened);
  Sequence FromDeadMenuToUpgradeMenu2();
  Sequence FreezeCloseMenu();
  Sequence MenuAfterPaused2();
  Sequence ChangeColors(bool level2);
  void ShowWheelScreen();
  void ParkCharacterBelow();
  void LeaveWheelScreen();
  Sequence BringWheel2();
  Sequence StartAdvertSpin();
  Sequence WheelCoinsMenuSounds2();
  Sequence FromWheelToMenu2(bool withPrize);
  void BringCharacterBack();
  void StartGuardedMove(std::string_view name, Sequence move);
  Sequence CloseChest2();
  Sequence ClosePrizeMenuAfteGemAd2();
  Sequence BringToyMachine2();
  Sequence CloseToyMachine2();
  Sequence BringSettings2();
  Sequence CloseSettings2();
  void UnlockFirstLockedCharacterOrCoins();
};

}  // namespace updraft
