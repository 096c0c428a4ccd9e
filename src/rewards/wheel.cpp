/*
 * Runs a prize wheel from the press to the payout. StartWheel starts SpinUp, which holds `spin`
 * for a random time while Update drives the speed up; after that Update lets the wheel coast and
 * then crawl. Stop, called with the chosen prize, brings it to rest and starts the coin burst and
 * the payout side by side. The flags `spin`, `SnapToClose` and `stop` tell Update which phase it
 * is in.
 */
#include "rewards/wheel.hpp"

#include "audio_ui/audio_manager.hpp"
#include "game_flow/game_manager.hpp"
#include "game_flow/gameplay_menu_manager.hpp"
#include "game_flow/profile_keys.hpp"
#include "platform/input/input.hpp"
#include "platform/services/log.hpp"
#include "platform/services/pref_store.hpp"
#include "platform/services/random.hpp"
#include "rewards/wheel_timer_manager.hpp"
#include "shops/buy_something_pooling.hpp"
#include "run_state/run_flags.hpp"

namespace updraft {
namespace {

constexpr float kSpinUpSmoothing = 0.4f;
constexpr float kCoastSmoothing = 2.0f;
constexpr float kStopSmoothing = 0.4f;
constexpr float kBurstDelay = 1.2f;
constexpr float kPanelDelay = 4.42f;

}  // namespace

void Wheel::Start() {
  gm = Find<GameManager>();
  gamePlayMenuManager = Find<GameplayMenuManager>();
  wheelTimerManager = Find<WheelTimerManager>();
  buySomethingPooling = Find<BuySomethingPooling>();
}

// The press plays its pop even when the wheel refuses a second spin.
void Wheel::OnPointerOver() {
  if (!GetInput().PointerWentDown()) return;
  PlaySound("pop");
  StartWheel();
}

void Wheel::StartWheel() {
  if (cantPress) return;
  once = true;
  PlaySound("wheel");
  if (wheelBtn) wheelBtn->SetActive(false);
  // If this were still true from an earlier spin, Update would skip the coast and leave the wheel
  // turning at its full speed.
  SnapToClose = false;
  // The flag covers one spin: it is used up here, and the next spin restarts the timer again
  // unless it is set anew.
  if (wheelAfterAd) {
    wheelAfterAd = false;
  } else if (wheelTimerManager) {
    wheelTimerManager->GrabPrize();
  }
  if (exitWheelBtn) exitWheelBtn->SetActive(false);
  StartSequence("SpinUp", SpinUp());
  cantPress = true;
  PrefStore& prefs = *GetServices().prefs;
  prefs.SetInt(keys::Wheel, prefs.GetInt(keys::Wheel) + 1);
}

Sequence Wheel::SpinUp() {
  Random& random = *GetServices().random;
  randomWheelSpeed = random.Range(12.0f, 15.0f);
  spin = true;
  timeToStopWheel = random.Range(2.5f, 3.5f);
  co_await Wait(timeToStopWheel);
  spin = false;
}

// The speed is in degrees a frame, as a real wheel's look is tuned; it is not scaled by the
// frame time.
void Wheel::Update() {
  if (RunFlags::developmentKeys && GetInput().KeyPressed(Key::Space)) Burst();
  const float dt = GetTime().deltaTime;
  if (spin) {
    num = SmoothDamp(num, randomWheelSpeed, moveSpeed, kSpinUpSmoothing, dt);
    Turn();
    return;
  }
  AudioManager* audio = gm ? gm->audioManager : nullptr;
  // Reached only once `spin` is off, so the stopping sound waits for both the spin-up and the
  // "wheel" sound to end.
  if (RunFlags::hasSounds == 1 && once && audio && !audio->StillPlaying("wheel")) {
    once = false;
    audio->PlaySound("wheelStop");
  }
  if (SnapToClose) {
    if (audio) audio->StopSound("wheelStop");
    // Until Stop is called the speed is left as it is, just under kCrawlSpeed. Damping it here
    // without a prize could halt the wheel between slots.
    if (stop) num = SmoothDamp(num, 0, moveSpeed, kStopSmoothing, dt);
  } else {
    num = SmoothDamp(num, 0, moveSpeed, kCoastSmoothing, dt);
    if (num < kCrawlSpeed) SnapToClose = true;
  }
  Turn();
}

// `num` is taken off once a frame, so at a speed of 12 a full turn takes 30 frames.
void Wheel::Turn() { Object().SetLocalRotation(Object().LocalRotation() - num); }

void Wheel::Stop(int prize) {
  stop = true;
  if (Log* log = GetServices().log) log->Info("wheel prize: " + std::to_string(prize));
  // Set before the sequences start, because Payout reads the prize from this member.
  prize2 = prize;
  StartSequence("CoinBurst", CoinBurst());
  StartSequence("Payout", Payout());
}

Sequence Wheel::CoinBurst() {
  co_await Wait(kBurstDelay);
  Burst();
}

void Wheel::Burst() {
  if (buySomethingPooling) buySomethingPooling->BuyEffectAt(centerPosition, false);
}

// The prize is saved the moment it is decided; the balance on screen catches up with the panel.
Sequence Wheel::Payout() {
  if (gamePlayMenuManager) gamePlayMenuManager->SaveWheelCoins(prize2);
  co_await Wait(kPanelDelay);
  if (Log* log = GetServices().log) log->Info("wheel pays: " + std::to_string(prize2));
  if (gm) gm->WheelCoinsMenu(prize2);
}

void Wheel::ResetPlace() {
  Object().SetLocalRotation(0);
  if (wheelBtn) wheelBtn->SetActive(true);
  if (exitWheelBtn) exitWheelBtn->SetActive(true);
  stop = false;
  num = 0;
  // SmoothDamp keeps its rate of change here between frames; a leftover value would carry into the
  // next spin.
  moveSpeed = 0;
}

// Stops the motion only: unlike ResetPlace, it leaves the wheel's angle and the buttons as they
// are.
void Wheel::Reset() {
  stop = false;
  num = 0;
  moveSpeed = 0;
}

void Wheel::PlaySound(std::string_view name) const {
  if (RunFlags::hasSounds != 1 || !gm || !gm->audioManager) return;
  gm->audioManager->PlaySound(name);
}

}  // namespace updraft
