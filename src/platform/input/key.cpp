/*
 * Maps keys to names and back through one table indexed by the enum's value.
 */
#include "platform/input/key.hpp"

#include <array>

namespace updraft {
namespace {

// The order must match Key exactly; a missing name would shift those after it and leave the last
// one empty.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kNames = {
    "None", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
    "S", "T", "U", "V", "W", "X", "Y", "Z", "Num0", "Num1", "Num2", "Num3", "Num4", "Num5", "Num6",
    "Num7", "Num8", "Num9", "Left", "Right", "Up", "Down", "Space", "Escape", "Return", "Tab",
    "Backspace", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "Back"};

}  // namespace

std::string_view KeyName(Key key) { return kNames[static_cast<std::size_t>(key)]; }

Key KeyFromName(std::string_view name) {
  // "7" becomes Num0 + 7, Num7, which relies on the digit keys being consecutive.
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
    return static_cast<Key>(static_cast<int>(Key::Num0) + (name[0] - '0'));
  for (std::size_t i = 1; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Key>(i);
  return Key::None;
}

}  // namespace updraft
