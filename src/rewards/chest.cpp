/*
 * Takes a prize chest through three states: the first press kicks it, the second draws and grants
 * a prize, and a press in s3 closes the chest. WhatPrize gets a kind and amount from Decide, and
 * Grant shows them and starts a Payout or Stars sequence. Finished, reached from those sequences
 * or from the animation event, moves the chest to s3. Between the draw and Finished, pressed
 * blocks further presses. currentImage also serves as the memory of the last prize, which the next
 * draw avoids repeating unless it was coins.
 */
#include "rewards/chest.hpp"

#include <string>

#include "audio_ui/sound_effects.hpp"
#include "game_flow/game_manager.hpp"
#include "game_flow/gameplay_menu_manager.hpp"
#include "game_flow/profile_keys.hpp"
#include "platform/anim/animator.hpp"
#include "platform/input/input.hpp"
#include "platform/render/text_label.hpp"
#include "platform/services/pref_store.hpp"
#include "platform/services/random.hpp"
#include "player/camera_shake.hpp"
#include "run_state/run_flags.hpp"
#include "shops/buy_something_pooling.hpp"
#include "shops/upgrades_shop_manager.hpp"

namespace updraft {
namespace {

constexpr float kPayoutDelay = 2.3f;  // the lid is open and the prize shown by then
constexpr float kGrantDelay = 0.1f;
// Counted from the grant, so the tap hint returns 2.3 + 0.1 + 4.5 = 6.9 s after the draw.
constexpr float kTapDelay = 4.5f;
constexpr float kBurstGap = 0.12f;
// With a gap before each burst, 20 bursts take at least 20 * 0.12 = 2.4 s.
constexpr int kBursts = 20;

}  // namespace

void Chest::Awake() {
  anim = Object().Get<Animator>();
  gm = Find<GameManager>();
}

void Chest::Start() {
  // Coins take what the other three kinds leave of 100; Decide reaches them by falling through its
  // tests.
  coinsPercent = 100 - shieldsPercent - headStartPercent - gemsPercent;
  gameplayMenuManager = Find<GameplayMenuManager>();
  buySomethingPooling = Find<BuySomethingPooling>();
  upgradesShopManager = Find<UpgradesShopManager>();
  // Starting from coins rules out no kind in the first draw.
  if (!currentImage) currentImage = coinImage;
}

void Chest::OnActivated() { ShowTap(true); }
void Chest::OnDeactivated() { ShowTap(false); }

void Chest::Update() {
  if (!RunFlags::developmentKeys) return;
  const Input& input = GetInput();
  // B only replays the opening animation; N also rearms the chest, so the next press is a first
  // kick again.
  if (input.KeyPressed(Key::B) && anim) anim->Play("chest");
  if (input.KeyPressed(Key::N)) {
    if (anim) anim->Play("chestDontMove");
    if (gm) Show(gm->prizesBtn, true);
    ShowTap(true);
    pressed = false;
    currentState = state::s1;
  }
}

bool Chest::OnAnimationEvent(std::string_view operation) {
  if (operation == "Chest.Finished") {
    Finished();
    return true;
  }
  if (operation == "Chest.PlayRevealSound") {
    PlayRevealSound();
    return true;
  }
  return false;
}

void Chest::Reset() {
  if (anim) anim->Play("chestDontMove");
  currentState = state::s1;
  pressed = false;
}

void Chest::Pressed() {
  // Without this, a second press during the opening would draw and grant another prize.
  if (pressed) return;
  switch (currentState) {
    case state::s3:
      if (gm) gm->CloseChest();
      return;
    case state::s2:
      pressed = true;
      ShowTap(false);
      if (anim) anim->Play("chest");
      SoundEffects::Play("hit");
      WhatPrize();
      DoCameraShake();
      return;
    case state::s1:
      if (gm) Show(gm->prizesBtn, false);
      if (anim) anim->Play("chestKick1");
      DoCameraShake();
      SoundEffects::Play("hit");
      // pressed stays false here, so the second kick is accepted at once.
      currentState = state::s2;
      return;
  }
}

Chest::Kind Chest::Shown() const {
  // The null tests keep an unset currentImage from matching a prize image that is also unset; both
  // cases end as coins.
  if (currentImage && currentImage == gemImage) return Kind::Gems;
  if (currentImage && currentImage == boostImage) return Kind::HeadStart;
  if (currentImage && currentImage == shieldImage) return Kind::Shields;
  return Kind::Coins;
}

// A kind already on show is passed over, so only coins can come twice in a row.
Chest::Draw Chest::Decide(int kindRoll, int amountRoll, Kind previous) const {
  // The percents stack into bands on one roll. A kind that is passed over does not cause a new
  // roll: its band falls to the next test. If gems had 10 and head starts 20, a roll of 5 would
  // give gems, but right after gems it would pass 5 < 30 and give a head start.
  if (kindRoll < gemsPercent && previous != Kind::Gems) return {Kind::Gems, amountRoll < gem1Percent ? 1 : 2};
  if (kindRoll < gemsPercent + headStartPercent && previous != Kind::HeadStart) return {Kind::HeadStart, 1};
  if (kindRoll < gemsPercent + headStartPercent + shieldsPercent && previous != Kind::Shields)
    return {Kind::Shields, amountRoll < shields2Percent ? 2 : 3};
  // Reached by rolls above the three bands and by shield rolls right after shields. The second
  // roll then sets the amount, with 200 taking whatever the 100 and 150 shares leave.
  if (amountRoll < coins100Percent) return {Kind::Coins, 100};
  return {Kind::Coins, amountRoll < coins100Percent + coins150Percent ? 150 : 200};
}

void Chest::WhatPrize() {
  // Both steps need the old image, so they come before Grant replaces currentImage: first its kind
  // is read, then it is hidden.
  const Kind previous = Shown();
  Show(currentImage, false);
  Random& random = *GetServices().random;
  randomPrize = random.Range(0, 100);
  const Draw draw = Decide(randomPrize, random.Range(0, 100), previous);
  Grant(draw);
}

void Chest::Grant(const Draw& draw) {
  UpgradesShopManager* shop = upgradesShopManager;
  switch (draw.kind) {
    case Kind::Gems:
      ChangeToPrize(gemImage, "gems", draw.amount);
      // Gems and coins are added by Payout about 2.4 s later, unlike head starts and shields,
      // which are counted right here.
      StartSequence("Payout", Payout(draw.amount, true));
      return;
    case Kind::HeadStart:
      ChangeToPrize(boostImage, "head starts", draw.amount);
      if (gm) SaveCount(keys::HeadStarts, gm->headStarts, shop ? shop->headStartsAmountText : nullptr, draw.amount);
      // With no shop there is no Stars sequence, and only the animation event brings the chest to
      // s3.
      if (shop) StartSequence("Stars", Stars(shop->blue, shop->yellow));
      return;
    case Kind::Shields:
      ChangeToPrize(shieldImage, "shields", draw.amount);
      if (gm) SaveCount(keys::Shields, gm->shields, shop ? shop->shieldsAmountText : nullptr, draw.amount);
      if (shop) StartSequence("Stars", Stars(shop->blue, shop->purple));
      return;
    case Kind::Coins:
      ChangeToPrize(coinImage, "coins", draw.amount);
      StartSequence("Payout", Payout(draw.amount, false));
      return;
  }
}

// Saved at the press, so a game closed during the draw keeps the prize.
void Chest::SaveCount(std::string_view key, int& count, TextLabel* label, int added) {
  // count refers to the GameManager's own field, so the running total and the saved one change
  // together.
  count += added;
  GetServices().prefs->SetInt(key, count);
  if (label) label->SetText("x" + std::to_string(count));
}

void Chest::ChangeToPrize(SceneObject* image, std::string_view title, int amount) {
  currentImage = image;
  Show(currentImage, true);
  if (amountText) amountText->SetText("x" + std::to_string(amount));
  if (titleText) titleText->SetText(title);
}

void Chest::Finished() {
  // Both values are fixed, so a second call, from the event after the sequence or the other way
  // round, leaves the same state.
  pressed = false;
  currentState = state::s3;
}

void Chest::PlayRevealSound() { SoundEffects::Play("reveal"); }

void Chest::DoCameraShake() {
  if (gm) gm->HitWall();
}

Sequence Chest::Payout(int amount, bool gems) {
  co_await Wait(kPayoutDelay);
  if (buySomethingPooling) buySomethingPooling->BuyEffectAt(currentImage, gems);
  co_await Wait(kGrantDelay);
  if (gameplayMenuManager) {
    if (gems) {
      gameplayMenuManager->PlusGems(amount);
    } else {
      gameplayMenuManager->PlusCoins(amount);
    }
  }
  Finished();
  co_await Wait(kTapDelay);
  // The player may have closed the chest during the wait, and the hint should not appear without
  // it.
  ShowTapIfOpen();
}

// The bursts run on the upgrades shop's object, which stays active, so closing the chest
// screen does not cut them short.
Sequence Chest::Stars(Color first, Color second) {
  co_await Wait(kPayoutDelay);
  SoundEffects::Play("cash");
  if (upgradesShopManager) upgradesShopManager->StartSequence(StarBurst(first, second));
  co_await Wait(kGrantDelay);
  Finished();
  co_await Wait(kTapDelay);
  ShowTapIfOpen();
}

void Chest::ShowTapIfOpen() const {
  // Tests the GameManager's chest object rather than this one, as that is what tells whether the
  // chest is on screen.
  if (gm && gm->chest && gm->chest->ActiveInHierarchy()) ShowTap(true);
}

Sequence Chest::StarBurst(Color first, Color second) {
  co_await Wait(kBurstGap);
  // Each StarBurst fires once and starts the next, so the tally lives in a member: the 19th burst
  // starts another, the 20th sets it back to 0 for the next prize.
  ++count1;
  if (gm && gm->shake) gm->shake->Shake(0.03f, 0.15f);
  // The shop is used without a test because Stars starts this sequence only when there is one. The
  // position is read at each burst, so the stars follow the image, or the chest when no image is
  // set.
  upgradesShopManager->ThrowParticles(currentImage ? currentImage->Position() : Object().Position(), first, second);
  SoundEffects::Play("coin");
  if (count1 < kBursts) {
    upgradesShopManager->StartSequence(StarBurst(first, second));
  } else {
    count1 = 0;
  }
}

void Chest::ShowTap(bool shown) const {
  if (gm) Show(gm->tap, shown);
}

}  // namespace updraft
