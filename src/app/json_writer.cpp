#include "app/json_writer.hpp"

#include <cmath>
#include <cstdio>

namespace updraft {

void JsonWriter::Separate() {
  if (needComma) text += ',';
  needComma = false;
}

void JsonWriter::Key(std::string_view key) {
  Separate();
  if (key.empty()) return;
  Escape(text, key);
  text += ':';
}

void JsonWriter::Escape(std::string& out, std::string_view s) {
  out += '"';
  for (char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += c;
    }
  }
  out += '"';
}

JsonWriter& JsonWriter::BeginObject(std::string_view key) {
  Key(key);
  text += '{';
  return *this;
}

JsonWriter& JsonWriter::EndObject() {
  text += '}';
  needComma = true;
  return *this;
}

JsonWriter& JsonWriter::BeginArray(std::string_view key) {
  Key(key);
  text += '[';
  return *this;
}

JsonWriter& JsonWriter::EndArray() {
  text += ']';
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

JsonWriter& JsonWriter::Field(std::string_view key, double value) {
  Key(key);
  if (!std::isfinite(value)) {
    text += "null";
  } else {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", value);
    text += buf;
  }
  needComma = true;
  return *this;
}

JsonWriter& JsonWriter::Field(std::string_view key, std::string_view value) {
  Key(key);
  Escape(text, value);
  needComma = true;
  return *this;
}

JsonWriter& JsonWriter::Value(std::string_view value) {
  Separate();
  Escape(text, value);
  needComma = true;
  return *this;
}

}  // namespace updraft
