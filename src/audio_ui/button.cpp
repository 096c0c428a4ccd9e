#include "audio_ui/button.hpp"

#include "audio_ui/audio_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/input/input.hpp"
#include "run_state/run_flags.hpp"

namespace updraft {

Button& Button::Bind(std::string operation, Callback call) {
  OnClickedFunction.push_back({std::move(operation), std::move(call)});
  return *this;
}

bool Button::Binds(std::string_view operation) const {
  for (const Binding& b : OnClickedFunction)
    if (b.operation == operation) return true;
  return false;
}

void Button::Awake() {
  // The press animation lives on the button's face, below it.
  for (SceneObject* child : Object().Children())
    if ((anim = child->GetInChildren<Animator>())) break;
  if (!anim) anim = Object().Get<Animator>();
  audioManager = Find<AudioManager>();
}

void Button::OnPointerOver() {
  const Input& input = GetInput();
  if (input.PointerWentDown()) Press();
  if (input.PointerWentUp() && onBtn) Release();
}

void Button::OnPointerLeave() { onBtn = false; }

void Button::Press() {
  if (!dontPlayAnim && anim) anim->Play("buttonClickedAnim");
  onBtn = true;
}

void Button::Release() {
  if (!dontPlaySOund && RunFlags::hasSounds == 1 && audioManager) audioManager->PlaySound("pop");
  onBtn = false;
  // A handler may deactivate this button or bind more: walk by index.
  for (std::size_t i = 0; i < OnClickedFunction.size(); ++i) OnClickedFunction[i].call();
}

void Button::Click() {
  Press();
  Release();
}

}  // namespace updraft
