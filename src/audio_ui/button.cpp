/*
 * Turns pointer events into clicks and runs the bound calls in the order they were bound. Pointer
 * down marks the button in `onBtn`, and pointer up completes the click only while that mark is
 * set; leaving the button or being deactivated clears it. Click runs both halves at once, without
 * looking at the pointer. Small text helpers decide which operation names are well formed.
 */
#include "audio_ui/button.hpp"

#include "audio_ui/audio_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/input/input.hpp"
#include "run_state/run_flags.hpp"

#include <cassert>

namespace updraft {
namespace {

bool IsNamePart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// A run of name characters that does not start with a digit.
bool IsName(std::string_view text) {
  if (text.empty() || (text[0] >= '0' && text[0] <= '9')) return false;
  for (char c : text)
    if (!IsNamePart(c)) return false;
  return true;
}

// Unlike a name, an argument may begin with a digit.
bool IsArgument(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!IsNamePart(c)) return false;
  return true;
}

}  // namespace

bool Button::IsOperationName(std::string_view name) {
  const auto dot = name.find('.');
  if (dot == std::string_view::npos || !IsName(name.substr(0, dot))) return false;
  std::string_view operation = name.substr(dot + 1);
  const auto open = operation.find('(');
  if (open == std::string_view::npos) return IsName(operation);
  if (operation.back() != ')') return false;
  // For "ChooseHat(Hat2)" the bracket is at 9 and the length is 15, so the argument is 15 - 9 - 2
  // = 4 characters from 10 on: "Hat2". Empty brackets fail, as IsArgument refuses empty text.
  return IsName(operation.substr(0, open)) && IsArgument(operation.substr(open + 1, operation.size() - open - 2));
}

Button& Button::Bind(std::string operation, Callback call) {
  assert(IsOperationName(operation) && "a button binds Class.Operation or Class.Operation(ARG)");
  OnClickedFunction.push_back({std::move(operation), std::move(call)});
  return *this;
}

// The whole text must match, argument included.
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
  // Down is handled before up, so a press and release seen in the same call still make a click.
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
