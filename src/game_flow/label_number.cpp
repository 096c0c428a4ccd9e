/*
 * Turns label text into an int, reading 0 with a warning when the text is not a whole number.
 */
#include "game_flow/label_number.hpp"

#include <charconv>
#include <cstdio>

#include "platform/render/text_label.hpp"

namespace updraft {

int ParseWholeNumber(std::string_view text, bool& ok) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing must use up the whole text: "1,000" stops at the comma and fails, as do empty text and
  // numbers too large for int. A leading minus is accepted.
  ok = result.ec == std::errc() && result.ptr == text.data() + text.size() && !text.empty();
  return ok ? value : 0;
}

int ParseLabelNumber(const TextLabel* label) {
  if (!label) return 0;
  bool ok = false;
  const int value = ParseWholeNumber(label->Text(), ok);
  if (!ok) std::fprintf(stderr, "updraft: warning: label text '%s' is not a whole number; reading 0\n", label->Text().c_str());
  return value;
}

}  // namespace updraft
