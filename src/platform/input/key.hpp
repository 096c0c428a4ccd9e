#pragma once

#include <cstdint>
#include <string_view>

namespace updraft {

// The keys the game and its development tools read. Names (for scenario scripts) are the
// enumerator names: "A".."Z", "Num0".."Num9" (or "0".."9"), "Left", "Space", "F11", ...
// Back is a phone's back button.
enum class Key : std::uint8_t {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Left, Right, Up, Down, Space, Escape, Return, Tab, Backspace,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Back,
  Count
};

std::string_view KeyName(Key key);
// Key::None when the name is unknown. Case-sensitive for letters written as one character too.
Key KeyFromName(std::string_view name);

}  // namespace updraft
