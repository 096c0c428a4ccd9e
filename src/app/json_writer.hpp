#pragma once

#include <string>
#include <string_view>

namespace updraft {

// A small writer of one-line JSON: enough for `dump` and nothing more. Keys are written inside
// objects and left out inside arrays.
class JsonWriter {
 public:
  JsonWriter& BeginObject(std::string_view key = {});
  JsonWriter& EndObject();
  JsonWriter& BeginArray(std::string_view key = {});
  JsonWriter& EndArray();
  JsonWriter& Field(std::string_view key, bool value);
  JsonWriter& Field(std::string_view key, int value);
  JsonWriter& Field(std::string_view key, double value);
  JsonWriter& Field(std::string_view key, float value);
  JsonWriter& Field(std::string_view key, std::string_view value);
  JsonWriter& Null(std::string_view key);
  const std::string& Text() const { return text; }

 private:
  void Key(std::string_view key);
  JsonWriter& Open(std::string_view key, char bracket);
  JsonWriter& Close(char bracket);
  template <class T>
  JsonWriter& Number(std::string_view key, T value);
  void Separate();
  static void Escape(std::string& out, std::string_view s);

  std::string text;
  std::string open;  // the objects ('{') and arrays ('[') not yet closed, innermost last
  bool needComma = false;
};

}  // namespace updraft
