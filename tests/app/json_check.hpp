#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace updraft {

// A strict reader of JSON for the tests, written apart from the game's writer so that it does
// not share its faults: one value and nothing after it, strings of well-formed UTF-8 with no raw
// control characters and only JSON's escapes.
struct JsonCheck {
  std::vector<std::string> strings;  // every string met (keys too), decoded to UTF-8, in order
  std::vector<std::string> numbers;  // every number met, as written
  std::string error;                 // why the text is not JSON, with the byte offset

  // True when `text` is JSON.
  bool Read(std::string_view text);

 private:
  bool Value();
  bool Container(char close, bool keyed);
  bool String();
  bool Number();
  bool Literal(std::string_view word);
  bool Escape(std::string& out);
  bool Utf8(std::string& out);
  bool Fail(const std::string& why);
  void Blank();

  std::string_view in;
  std::size_t at = 0;
};

}  // namespace updraft
