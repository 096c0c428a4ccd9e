#pragma once

#include <string_view>

#include "platform/core/scene.hpp"

namespace updraft {

class Animator;
class AudioManager;
class EffectPools;
class GameManager;
class PlayerEffects;
class ShieldMenuManager;
class Sprite;
class Swipe;
class UpgradesMenuManager;
enum class PowerUpBar;

// The character that climbs the course (one per character; only the selected one acts).
// It climbs at the run's speed, eases between three columns, bounces off the side walls,
// flies in at the start of a run and bursts into debris when it dies. The power-up states
// (shield, boost, magnet, coin bomb) live here too, as timed sequences.
class PlayerController : public Behaviour {
 public:
  static constexpr float kParkedY = -2.88f;  // the main-menu spot
  static constexpr float kShopY = -6.54f;
  static constexpr float kColumn = 1.5f;  // the outer columns stand at ±kColumn
  static constexpr int kDebrisCount = 20;

  float xPosition = 0;
  float placex = 0;  // the column aimed at: -1.5, 0 or 1.5
  float moveSpeed = 0;
  GameManager* gm = nullptr;
  EffectPools* effectPools = nullptr;  // move puffs and death debris
  Swipe* swipe = nullptr;
  Animator* anim = nullptr;
  bool boost = false;
  bool endBoost = false;
  float boostSpeed = 0;
  float moveSpeedBoost = 0;
  float moveSpeedBoost2 = 0;
  float currentY = 0;
  float effectY = 0;  // the camera subtracts it
  PlayerEffects* playerEffect = nullptr;
  bool playable = false;
  bool openShop = false;  // a shop page is open: glide down out of the way
  float moveY = 0;
  float moveSpeedY = 0;
  bool isTeleporting = false;
  Vec3 TeleportTarget;
  Vec3 TeleportSpeed;
  float TeleportYSpeed = 0;
  Animator* boostShield = nullptr;
  Animator* Shield = nullptr;
  bool isShield = false;  // a shield is up or cooling down
  ShieldMenuManager* shieldMenu = nullptr;
  UpgradesMenuManager* upgradesMenu = nullptr;
  Animator* ShieldOnMenu = nullptr;
  bool breakShield = false;
  SceneObject* shieldBreak = nullptr;
  Animator* circleWithHole = nullptr;
  SceneObject* yellowProtector = nullptr;
  float targetRotation = 0;  // degrees about the screen axis: the lean while boosting
  bool coinBomb = false;
  SceneObject* magnet = nullptr;
  SceneObject* magnet2 = nullptr;
  SceneObject* shieldPlus1 = nullptr;
  SceneObject* shieldPlus2 = nullptr;
  SceneObject* birdsWhenHitWall = nullptr;
  float toHitTheWall = 0;  // -1, 0 or +1: pushes the character into a side wall
  float coinsToSpawnInCoinBomb = 0;
  bool disableMovement = false;  // the head-start offer shows; a move closes it first
  bool headStartBoost = false;
  Color color1;
  Color color2;
  AudioManager* audioManager = nullptr;
  Sprite* hat = nullptr;
  Sprite* hatMask = nullptr;  // the hat's shade on the head: always the hat's picture
  Sprite* glasses = nullptr;

  void Start() override;
  void Update() override;

  void SetAnimBool(std::string_view name, bool value);
  bool AnimBool(std::string_view name) const;
  bool IsSelected() const;

  // --- moves and walls -------------------------------------------------------------------------
  void MoveRight();
  void MoveLeft();
  void MoveUp();
  void HitWall();
  void StopHitWall2();
  void Die(Vec3 position);
  void StartGameBeforePlayerCame();
  void ResetPlayer();
  void JustResetPlayer();
  void SpawnSmoke();
  void MoveAnimationStop();
  bool WingsShowing() const;

  // --- power-up states -------------------------------------------------------------------------
  void Shield2();
  void BreakShield();
  void StopShield2();
  void StopBreakShield();
  void HideShieldMenuWhenDied();
  void CheckIfShildedAndGiveShieldBack();
  void HideUpgradeMenuWhenDied();
  // A boost pickup or a head start: a burst of speed steered by tilt, hazards break on contact.
  // A boost taken while one runs starts over, so the newest one owns the protection.
  void Boost();
  void StartMagnet();
  void StopMagnet();
  // `coins` sets how long the state lasts: 0.1 s a coin.
  void StartCoinBomb(float coins);
  void StopCoinBomb();
  bool MagnetShowing() const;
  bool ShieldShowing() const;
  // A boost strong phase, its wind-down or its grace.
  bool BoostRunning() const;
  // Dead and leaving a run: hides the shield and timer menus and ends every power-up.
  void StopPowerUpsForDeath();

 private:
  void ClimbStep();
  void BoostSteer();
  void ColumnStep();
  bool ShieldRequested();
  void HandleMoveKeys();
  void CloseHeadStartOfferFirst();
  void Move(float side);
  void SwipeFeedback();
  void PlayMoveAnimation(float side);
  void HideShieldBubble();
  void ShowShieldBreakAtShield();
  void EndShieldCooling();
  void HideShieldBar();
  void EndBoostStrongPhase();
  void SnapToNearestColumn();
  void StopBoost();
  void RestoreCoinShare();
  void ResetTimerBarFor(PowerUpBar powerUp);
  static void Show(SceneObject* effect);
  static void Hide(SceneObject* effect);

  Sequence SpawnSmoke2();
  Sequence MoveAnimationStop2();
  Sequence HitWall2();
  Sequence Wings();
  Sequence ResetPlayer2();
  Sequence Shield3();
  Sequence BreakShield2();
  Sequence GiveBackShield();
  Sequence Boost2();
  Sequence Boost3();
  Sequence StartMagnet2();
  Sequence StartCoinBomb2();
};

}  // namespace updraft
