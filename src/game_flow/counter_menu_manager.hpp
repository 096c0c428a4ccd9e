#pragma once

#include "platform/core/scene.hpp"

namespace updraft {

class Animator;
class GameManager;
class TextLabel;

// The 3, 2, 1, go! countdown before a run resumes, after a pause or after the out-of-shields
// menu. It lives on an object that stays active; only the `counter` label's object is shown,
// while a countdown runs or fades, so stopping it never ends the manager's own sequences.
class CounterMenuManager : public Behaviour {
 public:
  static constexpr float kStepSeconds = 0.6f;
  static constexpr float kHoldGoSeconds = 1.0f;
  static constexpr float kFadeSeconds = 0.5f;

  TextLabel* counter = nullptr;
  Animator* anim = nullptr;  // "count": one pulse a step; "countFade": fade out
  int seconds = 3;           // the number shown at the next step; whoever starts sets it to 3
  GameManager* gm = nullptr;

  void Start() override;

  bool IsShowing() const;
  // Counting down to "go!" after a pause (not after the out-of-shields menu, nor fading).
  bool CountingAfterPause() const { return countingAfterPause; }
  void Show();
  // Pausing during the countdown: stop it, hide it and its fade.
  void StopCountdown();
  void StartCounterAfterPause();
  void StartCounterAfterOurOfShieldsMenu();
  // The "HideTheCounter" sequence: hold "go!", fade, hide, give the pause button back.
  void StartHideTheCounter();

 private:
  enum class Ending { AfterPause, AfterOutOfShields };

  void Hide();
  void Step(std::string_view sound, int shown);
  void Finish(Ending ending);
  Sequence Counter(Ending ending);
  Sequence HideTheCounter();

  bool countingAfterPause = false;
};

}  // namespace updraft
