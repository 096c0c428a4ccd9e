#pragma once

#include <array>
#include <cassert>
#include <charconv>
#include <cstring>
#include <string_view>

#include "platform/render/text_label.hpp"

namespace updraft {

// Writes `prefix` followed by `value` on a label through a small stack buffer: scores and coin
// counts change inside the frame loop, where no string may be built. The label itself only
// re-draws when the text really changed.
inline void SetNumberText(TextLabel* label, std::string_view prefix, long long value) {
  if (!label) return;
  std::array<char, 48> buffer{};
  assert(prefix.size() <= 24 && "SetNumberText: prefix too long for the buffer");
  if (!prefix.empty()) std::memcpy(buffer.data(), prefix.data(), prefix.size());
  const auto [end, ec] = std::to_chars(buffer.data() + prefix.size(), buffer.data() + buffer.size(), value);
  assert(ec == std::errc() && "SetNumberText: number does not fit the buffer");
  label->SetText(std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data())));
}

inline void SetNumberText(TextLabel* label, long long value) {
  SetNumberText(label, {}, value);
}

// Blank or literal text, null-safe like the number form.
inline void SetPlainText(TextLabel* label, std::string_view text) {
  if (label) label->SetText(text);
}

}  // namespace updraft
