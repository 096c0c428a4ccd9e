/*
 * Reads JSON by recursive descent, with one position moving forward through the text. Read asks
 * Value for a single value; Value picks a reader by the first byte, and Container calls Value
 * again for what it holds. A reader that returns true has left the position just past what it
 * took; a false comes from Fail and is passed straight up. Decoded strings and the raw text of
 * numbers are gathered on the way, even when the text is refused later on.
 */
#include "app/json_check.hpp"

#include <cstdint>

namespace updraft {
namespace {

// cp must be at most 0x10FFFF and no surrogate, which Escape sees to. Bytes after the first carry
// six bits apiece: 0x1F600 gives F0 9F 98 80.
void PutUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Reads just the first four characters, in either case; out may be half filled when this returns
// false.
bool Hex4(std::string_view s, std::uint32_t& out) {
  if (s.size() < 4) return false;
  out = 0;
  for (char c : s.substr(0, 4)) {
    const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0) return false;
    out = out * 16 + static_cast<std::uint32_t>(d);
  }
  return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Only the text and the position start afresh: strings, numbers and error carry over, so use a new
// JsonCheck for each text.
bool JsonCheck::Read(std::string_view text) {
  in = text;
  at = 0;
  if (!Value()) return false;
  Blank();
  return at == in.size() || Fail("text after the value");
}

// The first error is the one kept. The constant false lets a reader report and give up in one
// return.
bool JsonCheck::Fail(const std::string& why) {
  if (error.empty()) error = why + " at byte " + std::to_string(at);
  return false;
}

void JsonCheck::Blank() {
  while (at < in.size() && (in[at] == ' ' || in[at] == '\n' || in[at] == '\r' || in[at] == '\t')) ++at;
}

bool JsonCheck::Value() {
  Blank();
  if (at >= in.size()) return Fail("no value");
  switch (in[at]) {
    case '{': return Container('}', true);
    case '[': return Container(']', false);
    case '"': return String();
    case 't': return Literal("true");
    case 'f': return Literal("false");
    case 'n': return Literal("null");
    default: return Number();
  }
}

bool JsonCheck::Literal(std::string_view word) {
  if (in.substr(at, word.size()) != word) return Fail("not a value");
  at += word.size();
  return true;
}

// An object ('}' closes it, members keyed) or an array (']', items bare).
bool JsonCheck::Container(char close, bool keyed) {
  ++at;
  Blank();
  if (at < in.size() && in[at] == close) return ++at, true;
  // Each turn demands a member, which is why the empty container is settled above and why [1,]
  // fails: after the comma, Value meets ']'.
  for (;;) {
    Blank();
    if (keyed && (at >= in.size() || in[at] != '"')) return Fail("a key must be a string");
    if (keyed && !String()) return false;
    Blank();
    if (keyed && (at >= in.size() || in[at++] != ':')) return Fail("no ':' after a key");
    if (!Value()) return false;
    Blank();
    if (at >= in.size()) return Fail("an object or array is not closed");
    const char c = in[at++];
    if (c == close) return true;
    if (c != ',') return Fail("no ',' between members");
  }
}

bool JsonCheck::Number() {
  const std::size_t start = at;
  if (at < in.size() && in[at] == '-') ++at;
  if (at >= in.size() || !IsDigit(in[at])) return Fail("not a value");
  // A leading zero stands alone: in 01 the 1 is left over, and the caller refuses it as neither a
  // comma nor an end.
  if (in[at] == '0') ++at;
  else while (at < in.size() && IsDigit(in[at])) ++at;
  if (at < in.size() && in[at] == '.') {
    ++at;
    if (at >= in.size() || !IsDigit(in[at])) return Fail("no digit after '.'");
    while (at < in.size() && IsDigit(in[at])) ++at;
  }
  if (at < in.size() && (in[at] == 'e' || in[at] == 'E')) {
    ++at;
    if (at < in.size() && (in[at] == '+' || in[at] == '-')) ++at;
    if (at >= in.size() || !IsDigit(in[at])) return Fail("no digit in the exponent");
    while (at < in.size() && IsDigit(in[at])) ++at;
  }
  numbers.emplace_back(in.substr(start, at - start));
  return true;
}

bool JsonCheck::String() {
  ++at;
  std::string out;
  for (;;) {
    if (at >= in.size()) return Fail("a string is not closed");
    const auto c = static_cast<unsigned char>(in[at]);
    if (c == '"') break;
    if (c < 0x20) return Fail("a raw control character in a string");
    if (c == '\\') {
      if (!Escape(out)) return false;
    } else if (!Utf8(out)) {
      return false;
    }
  }
  ++at;
  strings.push_back(out);
  return true;
}

bool JsonCheck::Escape(std::string& out) {
  ++at;
  if (at >= in.size()) return Fail("a string ends in '\\'");
  const char c = in[at++];
  // The two strings run in step: n at index 5 of simple stands for the newline at index 5 of
  // meant.
  const std::string_view simple = "\"\\/bfnrt";
  const std::string_view meant = "\"\\/\b\f\n\r\t";
  if (const auto i = simple.find(c); i != std::string_view::npos) {
    out += meant[i];
    return true;
  }
  std::uint32_t cp = 0;
  if (c != 'u' || !Hex4(in.substr(at), cp)) return Fail("not one of JSON's escapes");
  at += 4;
  if (cp >= 0xDC00 && cp <= 0xDFFF) return Fail("a lone low surrogate");
  if (cp >= 0xD800 && cp <= 0xDBFF) {
    std::uint32_t low = 0;
    if (in.substr(at, 2) != "\\u" || !Hex4(in.substr(at + 2), low) || low < 0xDC00 || low > 0xDFFF)
      return Fail("a high surrogate without its low one");
    at += 6;
    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
  }
  PutUtf8(out, cp);
  return true;
}

bool JsonCheck::Utf8(std::string& out) {
  // Past the end a byte reads as 0, which is no continuation byte, so a character cut off by the
  // end of the text is refused without reading outside it.
  const auto byte = [&](std::size_t i) { return at + i < in.size() ? static_cast<unsigned char>(in[at + i]) : 0u; };
  const unsigned lead = byte(0);
  const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0) return Fail("a byte that does not start a UTF-8 character");
  // The mask drops the length marker from the first byte: for E2 82 AC it leaves 2, and the loop
  // builds 0x20AC.
  std::uint32_t cp = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    if ((byte(static_cast<std::size_t>(i)) & 0xC0) != 0x80) return Fail("a UTF-8 character cut short");
    cp = (cp << 6) | (byte(static_cast<std::size_t>(i)) & 0x3F);
  }
  // Indexed by length, the smallest code point that needs so many bytes. C0 AF decodes to 0x2F,
  // below 0x80, so it is overlong.
  const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < least[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    return Fail("an overlong, surrogate or out-of-range UTF-8 character");
  out.append(in.substr(at, static_cast<std::size_t>(length)));
  at += static_cast<std::size_t>(length);
  return true;
}

}  // namespace updraft
