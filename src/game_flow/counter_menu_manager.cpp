/*
 * Runs the timed countdown and tells the game manager when it is over. Both start methods launch
 * the same Counter sequence, and the Ending passed along decides which resume call Finish makes.
 * The label's fade is a separate sequence, which Finish does not start. The shared `seconds` field
 * must be set to 3 before each start, because a finished countdown leaves it negative.
 */
#include "game_flow/counter_menu_manager.hpp"

#include "game_flow/game_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/render/text_label.hpp"
#include "audio_ui/number_text.hpp"

namespace updraft {

void CounterMenuManager::Start() {
  gm = Find<GameManager>();
}

bool CounterMenuManager::IsShowing() const {
  return counter && counter->Object().ActiveSelf();
}

void CounterMenuManager::Show() {
  if (counter) counter->Object().SetActive(true);
}

void CounterMenuManager::Hide() {
  if (counter) counter->Object().SetActive(false);
}

void CounterMenuManager::StopCountdown() {
  countingAfterPause = false;
  StopAllSequences();
  Hide();
  StopSequence("HideTheCounter");
}

// The flag goes up before the sequence starts, so Counter can lower it again if it ends early.
void CounterMenuManager::StartCounterAfterPause() {
  countingAfterPause = true;
  StartSequence("Counter", Counter(Ending::AfterPause));
}

void CounterMenuManager::StartCounterAfterOurOfShieldsMenu() {
  countingAfterPause = false;
  StartSequence("Counter", Counter(Ending::AfterOutOfShields));
}

// One beat: its sound, a pulse and the number shown (0 shows "go!").
void CounterMenuManager::Step(std::string_view sound, int shown) {
  if (gm) gm->PlaySfx(sound);
  if (anim) anim->Play("count");
  if (shown > 0) {
    SetNumberText(counter, shown);
  } else {
    SetPlainText(counter, "go!");
  }
  --seconds;
}

Sequence CounterMenuManager::Counter(Ending ending) {
  // Four steps take `seconds` from 3 to -1, so a start without setting it back to 3 ends here,
  // without sound or resume.
  if (seconds < 0) {
    countingAfterPause = false;
    co_return;
  }
  Step("3", seconds);
  co_await Wait(kStepSeconds);
  Step("2", 2);
  co_await Wait(kStepSeconds);
  Step("1", 1);
  co_await Wait(kStepSeconds);
  Step("go", 0);
  Finish(ending);
}

void CounterMenuManager::Finish(Ending ending) {
  // Lowered before the manager is called, so the resuming code already sees the countdown as over.
  countingAfterPause = false;
  if (!gm) return;
  if (ending == Ending::AfterPause) {
    gm->ContinueAfterPaused2();
  } else {
    gm->CloseOutOfShieldsMenu2();
  }
}

void CounterMenuManager::StartHideTheCounter() {
  StartSequence("HideTheCounter", HideTheCounter());
}

Sequence CounterMenuManager::HideTheCounter() {
  co_await Wait(kHoldGoSeconds);
  if (anim) anim->Play("countFade");
  co_await Wait(kFadeSeconds);
  Hide();
  // A power-up still running (a shield raised at "go!", or one carried through the pause)
  // keeps the pause button for itself.
  if (gm) gm->RefreshPauseButton();
}

}  // namespace updraft
