// The character's climb, its columns and moves, the side walls, the fly-in, parking and death.
// The power-up states are in player_controller_power_ups.cpp.
#include "player/player_controller.hpp"

#include <algorithm>
#include <cmath>

#include "audio_ui/audio_manager.hpp"
#include "audio_ui/sound_effects.hpp"
#include "game_flow/effect_pools.hpp"
#include "game_flow/game_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/render/sprite.hpp"
#include "platform/services/random.hpp"
#include "player/player_effects.hpp"
#include "player/swipe.hpp"
#include "run_state/run_flags.hpp"
#include "shops/head_start_manager.hpp"

namespace updraft {
namespace {

constexpr float kDeadZone = 0.03f;     // tilts this small neither steer nor lean
constexpr float kTiltSteer = 18.0f;    // units per second per g of tilt
constexpr float kTiltLean = -40.0f;    // degrees per g of tilt
constexpr float kLeanRate = 7.0f;      // how fast the lean follows, per second
constexpr float kArrived = 0.1f;       // a teleport carry ends this close to its target
constexpr float kColour1Share = 0.6f;  // debris pieces in the first colour

// Blends two turns about the screen axis the way a normalised quaternion blend does, so a
// lean follows the shorter way round.
float BlendTurn(float fromDegrees, float toDegrees, float t) {
  t = Clamp01(t);
  const float a = fromDegrees * kDegToRad * 0.5f;
  const float b = toDegrees * kDegToRad * 0.5f;
  float bw = std::cos(b);
  float bz = std::sin(b);
  if (std::cos(a) * bw + std::sin(a) * bz < 0) {
    bw = -bw;
    bz = -bz;
  }
  const float w = Lerp(std::cos(a), bw, t);
  const float z = Lerp(std::sin(a), bz, t);
  return 2.0f * std::atan2(z, w) / kDegToRad;
}

}  // namespace

void PlayerController::Start() {
  gm = Find<GameManager>();
  effectPools = Find<EffectPools>();
  swipe = Find<Swipe>();
  if (!anim) anim = Object().GetInChildren<Animator>();
  if (!playerEffect) playerEffect = Object().GetInChildren<PlayerEffects>();
  if (playable) Object().SetPosition({0, kShopY, 0});
  targetRotation = 0;
  audioManager = Find<AudioManager>();
}

void PlayerController::SetAnimBool(std::string_view name, bool value) {
  if (anim) anim->SetBool(name, value);
}

bool PlayerController::AnimBool(std::string_view name) const {
  return anim && anim->GetBool(name);
}

bool PlayerController::IsSelected() const {
  if (!gm || gm->players.empty()) return false;
  return &gm->Player() == this;
}

// --- every frame ---------------------------------------------------------------------------------

void PlayerController::Update() {
  if (!IsSelected()) return;
  if (RunFlags::playing) {
    ClimbStep();
    return;
  }
  if (!openShop) return;
  const Vec3 p = Object().Position();
  moveY = SmoothDamp(p.y, kShopY, moveSpeedY, 0.4f, GetTime().deltaTime);
  Object().SetPosition({p.x, moveY, p.z});
}

void PlayerController::ClimbStep() {
  if (boost) {
    BoostSteer();
  } else {
    if (endBoost) boostSpeed = SmoothDamp(boostSpeed, 0, moveSpeedBoost, 0.4f, GetTime().deltaTime);
    HandleMoveKeys();
    if (ShieldRequested()) return;  // the character skips this frame's movement
    ColumnStep();
  }
  // A carry eases onto its target alone: climbing on top of it would hold the character just
  // short of a target below it for ever.
  const float climb = isTeleporting ? 0 : (gm->currentSpeed + boostSpeed) * GetTime().deltaTime;
  const Vec3 p = Object().Position();
  currentY = p.y + climb;
  Object().SetPosition({xPosition, currentY, p.z});
}

void PlayerController::BoostSteer() {
  const float dt = GetTime().deltaTime;
  if (boostSpeed <= gm->speedToBoost) boostSpeed = SmoothDamp(boostSpeed, gm->speedToBoost, moveSpeedBoost2, 0.2f, dt);
  const float a = GetInput().Acceleration().x;
  const float x = Object().Position().x;
  float lean = 0;
  if (a > kDeadZone && x < kColumn) {
    xPosition = std::min(x + a * kTiltSteer * dt, kColumn);
    lean = a * kTiltLean;
  } else if (a < -kDeadZone && x > -kColumn) {
    xPosition = std::max(x + a * kTiltSteer * dt, -kColumn);
    lean = a * kTiltLean;
  }
  targetRotation = lean;
  Object().SetLocalRotation(BlendTurn(Object().LocalRotation(), targetRotation, dt * kLeanRate));
}

void PlayerController::HandleMoveKeys() {
  const Input& input = GetInput();
  if (input.KeyPressed(Key::Right) || input.KeyPressed(Key::D)) {
    CloseHeadStartOfferFirst();
    MoveRight();
  }
  if (input.KeyPressed(Key::Left) || input.KeyPressed(Key::A)) {
    CloseHeadStartOfferFirst();
    MoveLeft();
  }
  if (input.KeyPressed(Key::Up) || input.KeyPressed(Key::W)) {
    CloseHeadStartOfferFirst();
    MoveUp();
  }
}

void PlayerController::CloseHeadStartOfferFirst() {
  if (disableMovement && gm->headStartManager) gm->headStartManager->PlayExitAnim();
}

bool PlayerController::ShieldRequested() {
  const bool asked = (swipe && swipe->doubleTap) || GetInput().KeyPressed(Key::Space);
  if (!asked || isShield || RunFlags::PlayerProtected) return false;
  Shield2();
  if (swipe) swipe->doubleTap = false;
  return true;
}

void PlayerController::ColumnStep() {
  const float dt = GetTime().deltaTime;
  if (isTeleporting) {
    Vec3 p = SmoothDamp(Object().Position(), TeleportTarget, TeleportSpeed, 0.1f, dt);
    placex = TeleportTarget.x;
    if ((p - TeleportTarget).Length() < kArrived) {
      p.z = 0;
      isTeleporting = false;
    }
    Object().SetPosition(p);
  }
  xPosition = SmoothDamp(Object().Position().x, placex + toHitTheWall, moveSpeed, 0.07f, dt);
}

// --- moves -----------------------------------------------------------------------------------------

void PlayerController::MoveRight() {
  Move(+1);
}

void PlayerController::MoveLeft() {
  Move(-1);
}

// One column at a time towards `side` (+1 right, -1 left); from an outer column it pushes into
// the wall instead, unless a boost or grace protects the character.
void PlayerController::Move(float side) {
  if (AnimBool("reset")) SetAnimBool("reset", false);
  if (placex == 0) {
    SwipeFeedback();
    placex = kColumn * side;
  } else if (placex == -kColumn * side) {
    SwipeFeedback();
    placex = 0;
    toHitTheWall = 0;
  } else if (placex == kColumn * side) {
    if (RunFlags::PlayerProtected) return;
    SwipeFeedback();
    toHitTheWall = side;
  } else {
    return;  // not standing in a column: ignored
  }
  SpawnSmoke();
  SetAnimBool("up", false);
  PlayMoveAnimation(side);
}

void PlayerController::PlayMoveAnimation(float side) {
  const bool right = side > 0;
  if (anim) anim->Play(right ? "moveRightAnim" : "moveLeftAnim");
  SetAnimBool("right", right);
  SetAnimBool("left", !right);
  SetAnimBool("upAttack", false);
}

void PlayerController::SwipeFeedback() {
  SoundEffects::Play("swipe");
  MoveAnimationStop();
}

void PlayerController::MoveUp() {
  if (AnimBool("reset")) SetAnimBool("reset", false);
  SwipeFeedback();
  SpawnSmoke();
  SetAnimBool("up", false);
  if (anim) anim->Play("breakUpAnim");
  SetAnimBool("left", false);
  SetAnimBool("right", false);
  SetAnimBool("upAttack", true);
}

void PlayerController::MoveAnimationStop() {
  StopSequence("MoveAnimationStop");
  StartSequence("MoveAnimationStop", MoveAnimationStop2());
}

// The move animations' end events restore the idle pose only once this has run out, so a
// quick second move is not cut short by the first one's end.
Sequence PlayerController::MoveAnimationStop2() {
  if (playerEffect) playerEffect->notMoving = false;
  co_await Wait(0.5f);
  if (playerEffect) playerEffect->notMoving = true;
}

void PlayerController::SpawnSmoke() {
  StartSequence("SpawnSmoke", SpawnSmoke2());
}

Sequence PlayerController::SpawnSmoke2() {
  co_await Wait(0.02f);
  if (!effectPools) co_return;
  SceneObject& puff = effectPools->TakeSmoke();
  const Vec3 p = Object().Position();
  puff.SetPosition({p.x, p.y - 0.5f, p.z});
}

// --- walls -----------------------------------------------------------------------------------------

void PlayerController::HitWall() {
  SoundEffects::Play("hitWall");
  StartSequence("HitWall2", HitWall2());
}

Sequence PlayerController::HitWall2() {
  gm->HitWall();
  co_await Wait(0.03f);
  toHitTheWall = 0;  // spring back to the outer column
  if (RunFlags::PlayerProtectedFromShield) {
    BreakShield();
  } else if (WingsShowing()) {
    gm->Dead();  // the second bump inside the warning
  } else {
    StartSequence("Wings", Wings());
  }
}

Sequence PlayerController::Wings() {
  co_await Wait(0);
  Show(birdsWhenHitWall);
  gm->RefreshPauseButton();
  co_await Wait(2.0f);
  if (!WingsShowing()) co_return;
  // Hidden even when paused or dead at this moment: left showing, the next bump would kill.
  Hide(birdsWhenHitWall);
  gm->RefreshPauseButton();  // a boost's wind-down or grace still holds it
}

bool PlayerController::WingsShowing() const {
  return birdsWhenHitWall && birdsWhenHitWall->ActiveSelf();
}

void PlayerController::StopHitWall2() {
  StopSequence("HitWall2");
  // The warning may not have shown yet (it shows a frame after the bump): stop that too.
  StopSequence("Wings");
  Hide(birdsWhenHitWall);
}

// --- death, fly-in and parking -------------------------------------------------------------------

void PlayerController::Die(Vec3 position) {
  SoundEffects::Play("pop");
  gm->StartFlash();
  Random& random = *GetServices().random;
  if (!effectPools) return;
  for (SceneObject* debris : effectPools->objectsDieThrow) {
    if (!debris) continue;
    const bool first = random.Value() < kColour1Share;
    if (Sprite* sprite = debris->Get<Sprite>()) sprite->color = first ? color1 : color2;
    debris->SetActive(false);  // a piece still flying from the last burst starts over
    debris->SetPosition(position);
    debris->SetActive(true);
  }
}

void PlayerController::StartGameBeforePlayerCame() {
  Object().SetPosition({0, kParkedY, 0});
  if (anim) anim->Play("flyToGameAnim");
  SetAnimBool("reset", true);
}

void PlayerController::JustResetPlayer() {
  toHitTheWall = 0;
  placex = 0;
  moveSpeed = 0;
}

void PlayerController::ResetPlayer() {
  JustResetPlayer();
  StartSequence("ResetPlayer2", ResetPlayer2());
}

Sequence PlayerController::ResetPlayer2() {
  co_await Wait(0.6f);
  if (AnimBool("reset") || Object().Position().y == kParkedY) co_return;
  Object().SetPosition({0, kParkedY, 0});
  SetAnimBool("reset", true);
}

// --- effects ----------------------------------------------------------------------------------------

// Shows an effect from the start of its animation (an animator would otherwise go on from
// where it stood when the effect was last hidden).
void PlayerController::Show(SceneObject* effect) {
  if (!effect) return;
  effect->SetActive(true);
  Animator* animator = effect->Get<Animator>();
  if (animator && !animator->Controller().defaultState.empty()) animator->Play(animator->Controller().defaultState);
}

void PlayerController::Hide(SceneObject* effect) {
  if (effect) effect->SetActive(false);
}

}  // namespace updraft
