#include "app/json_writer.hpp"

#include <cmath>
#include <cstdio>

#include "app/number_text.hpp"

namespace updraft {

void JsonWriter::Separate() {
  if (needComma) text += ',';
  needComma = false;
}

// Inside an object every value has its key, even an empty one; inside an array none has.
void JsonWriter::Key(std::string_view key) {
  Separate();
  if (open.empty() || open.back() != '{') return;
  Escape(text, key);
  text += ':';
}

namespace {

bool InRange(unsigned char c, unsigned char low, unsigned char high) { return c >= low && c <= high; }

// The length of the well-formed UTF-8 sequence at the start of `s`, or 0 when it is not one
// (a stray continuation byte, an overlong form, a surrogate, past U+10FFFF, cut short).
std::size_t Utf8Length(std::string_view s) {
  const auto at = [&](std::size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0; };
  const unsigned char lead = at(0);
  if (lead < 0x80) return 1;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  std::size_t length = 0;
  if (InRange(lead, 0xC2, 0xDF)) length = 2;
  else if (InRange(lead, 0xE0, 0xEF)) length = 3;
  else if (InRange(lead, 0xF0, 0xF4)) length = 4;
  else return 0;
  if (lead == 0xE0) low = 0xA0;
  if (lead == 0xED) high = 0x9F;
  if (lead == 0xF0) low = 0x90;
  if (lead == 0xF4) high = 0x8F;
  if (!InRange(at(1), low, high)) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (!InRange(at(i), 0x80, 0xBF)) return 0;
  return length;
}

}  // namespace

// Whatever bytes a profile key or value holds, the output parses: control characters are
// escaped and a byte that is not part of well-formed UTF-8 becomes U+FFFD.
void JsonWriter::Escape(std::string& out, std::string_view s) {
  out += '"';
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t length = Utf8Length(s.substr(i));
    const auto c = static_cast<unsigned char>(s[i]);
    if (length == 0) {
      out += "\\ufffd";
      ++i;
      continue;
    }
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out.append(s.substr(i, length));
    }
    i += length;
  }
  out += '"';
}

JsonWriter& JsonWriter::Open(std::string_view key, char bracket) {
  Key(key);
  text += bracket;
  open += bracket;
  return *this;
}

JsonWriter& JsonWriter::Close(char bracket) {
  text += bracket;
  open.pop_back();
  needComma = true;
  return *this;
}

JsonWriter& JsonWriter::BeginObject(std::string_view key) { return Open(key, '{'); }

JsonWriter& JsonWriter::EndObject() { return Close('}'); }

JsonWriter& JsonWriter::BeginArray(std::string_view key) { return Open(key, '['); }

JsonWriter& JsonWriter::EndArray() { return Close(']'); }

JsonWriter& JsonWriter::Null(std::string_view key) {
  Key(key);
  text += "null";
  needComma = true;
  return *this;
}

JsonWriter& JsonWriter::Field(std::string_view key, bool value) {
  Key(key);
  text += value ? "true" : "false";
  needComma = true;
  return *this;
}

JsonWriter& JsonWriter::Field(std::string_view key, int value) {
  Key(key);
  text += std::to_string(value);
  needComma = true;
  return *this;
}

JsonWriter& JsonWriter::Field(std::string_view key, double value) { return Number(key, value); }

JsonWriter& JsonWriter::Field(std::string_view key, float value) { return Number(key, value); }

template <class T>
JsonWriter& JsonWriter::Number(std::string_view key, T value) {
  Key(key);
  // JSON has no NaN or infinity.
  text += std::isfinite(value) ? FormatNumber(value) : "null";
  needComma = true;
  return *this;
}

JsonWriter& JsonWriter::Field(std::string_view key, std::string_view value) {
  Key(key);
  Escape(text, value);
  needComma = true;
  return *this;
}

}  // namespace updraft
