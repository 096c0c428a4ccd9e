#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/scene.hpp"

namespace updraft {

class Animator;
class AudioManager;

// A press button: a click is a press and a release of the primary pointer on the button without
// leaving it. Each binding names the operation it calls ("GameManager.StartGame"), so that a
// scenario script can press a button by what it does. An operation that takes an argument is
// named with it: "ShopMenuManager2.ChooseHat(Hat2)".
class Button : public Behaviour {
 public:
  // Class.Operation or Class.Operation(ARG): names, and an argument, of letters, digits and _.
  static bool IsOperationName(std::string_view name);

  struct Binding {
    std::string operation;
    Callback call;
  };

  Animator* anim = nullptr;
  std::vector<Binding> OnClickedFunction;
  bool onBtn = false;
  AudioManager* audioManager = nullptr;
  bool dontPlaySOund = false;
  bool dontPlayAnim = false;

  Button& Bind(std::string operation, Callback call);
  bool Binds(std::string_view operation) const;

  void Awake() override;
  bool HandlesPointer() const override { return true; }
  void OnPointerOver() override;
  void OnPointerLeave() override;
  void OnDeactivated() override { onBtn = false; }

  // A whole click at once (press and release over the button): what scripts use.
  void Click();

 private:
  void Press();
  void Release();
};

}  // namespace updraft
