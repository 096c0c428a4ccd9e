#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace updraft {

// A tree of named values: what `dump` prints and what `expect` looks up by path.
struct StateValue {
  enum class Kind { Null, Bool, Number, String, List, Object };
  Kind kind = Kind::Object;
  bool flag = false;
  double number = 0;
  bool single = false;  // a float's value: printed in the digits a float needs
  std::string text;
  std::vector<StateValue> items;                           // List
  std::vector<std::pair<std::string, StateValue>> fields;  // Object, in insertion order

  static StateValue Null();
  static StateValue Bool(bool b);
  static StateValue Number(double n);
  static StateValue Float(float f);
  static StateValue String(std::string s);
  static StateValue List();
  static StateValue Object();

  StateValue& Set(std::string key, StateValue value);
  // "player.placex" walks objects, and "hats.2" a list by index; null when a step is missing.
  const StateValue* Lookup(std::string_view path) const;
  const StateValue* Item(std::string_view index) const;
  std::string ToJson() const;
  std::string ToDisplay() const;  // a scalar as text, anything else as JSON
};

}  // namespace updraft
