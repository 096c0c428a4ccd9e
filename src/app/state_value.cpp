/*
 * Holds a JSON-like tree of values that can be built, searched by a dotted path and written out.
 * The static makers set the kind together with the field that belongs to it, and Write and Lookup
 * go by that kind. ToJson and ToDisplay share one writer, so apart from strings a value looks the
 * same in a dump and in an `expect` message.
 */
#include "app/state_value.hpp"

#include "app/json_writer.hpp"

namespace updraft {

StateValue StateValue::Null() {
  StateValue v;
  v.kind = Kind::Null;
  return v;
}

StateValue StateValue::Bool(bool b) {
  StateValue v;
  v.kind = Kind::Bool;
  v.flag = b;
  return v;
}

StateValue StateValue::Number(double n) {
  StateValue v;
  v.kind = Kind::Number;
  v.number = n;
  return v;
}

StateValue StateValue::Float(float f) {
  // The float is widened to double for storage, and `single` makes Write narrow it again.
  // Otherwise 0.1f would reach the writer as about 0.10000000149.
  StateValue v = Number(f);
  v.single = true;
  return v;
}

StateValue StateValue::String(std::string s) {
  StateValue v;
  v.kind = Kind::String;
  v.text = std::move(s);
  return v;
}

StateValue StateValue::List() {
  StateValue v;
  v.kind = Kind::List;
  return v;
}

// A value made without a kind is already an object with no fields.
StateValue StateValue::Object() { return {}; }

// A key that exists keeps its place and gets the new value, so keys stay unique and in the order
// they were first set.
StateValue& StateValue::Set(std::string key, StateValue value) {
  for (auto& [k, existing] : fields)
    if (k == key) return existing = std::move(value);
  fields.emplace_back(std::move(key), std::move(value));
  return fields.back().second;
}

// A list's element by its index written in digits ("hats.2"); none past the end.
const StateValue* StateValue::Item(std::string_view index) const {
  // Nine digits reach 999,999,999 at most, so the sum below cannot overflow even a 32-bit size.
  if (index.empty() || index.size() > 9) return nullptr;
  std::size_t at = 0;
  for (char c : index) {
    if (c < '0' || c > '9') return nullptr;
    at = at * 10 + static_cast<std::size_t>(c - '0');
  }
  return at < items.size() ? &items[at] : nullptr;
}

const StateValue* StateValue::Lookup(std::string_view path) const {
  const StateValue* node = this;
  // Takes one step per dot: for `hats.2` it finds the field `hats`, then asks that list for item
  // 2. An empty path gives the value itself, and a step that is not found ends the search with
  // null.
  while (!path.empty()) {
    const auto dot = path.find('.');
    const std::string_view step = path.substr(0, dot);
    path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    const StateValue* next = node->kind == Kind::List ? node->Item(step) : nullptr;
    for (const auto& [k, v] : node->fields)
      if (k == step) next = &v;
    if (!next) return nullptr;
    node = next;
  }
  return node;
}

namespace {

void Write(JsonWriter& w, std::string_view key, const StateValue& v) {
  switch (v.kind) {
    case StateValue::Kind::Null: w.Null(key); break;
    case StateValue::Kind::Bool: w.Field(key, v.flag); break;
    case StateValue::Kind::Number:
      if (v.single) w.Field(key, static_cast<float>(v.number));
      else w.Field(key, v.number);
      break;
    case StateValue::Kind::String: w.Field(key, std::string_view(v.text)); break;
    case StateValue::Kind::List:
      w.BeginArray(key);
      // Items of a list have no name, so they are written with an empty key.
      for (const StateValue& item : v.items) Write(w, {}, item);
      w.EndArray();
      break;
    case StateValue::Kind::Object:
      w.BeginObject(key);
      for (const auto& [k, child] : v.fields) Write(w, k, child);
      w.EndObject();
      break;
  }
}

}  // namespace

std::string StateValue::ToJson() const {
  JsonWriter w;
  Write(w, {}, *this);
  return w.Text();
}

std::string StateValue::ToDisplay() const {
  // Strings come back without JSON quotes or escapes, so a script can write the plain word it
  // expects.
  if (kind == Kind::String) return text;
  return ToJson();
}

}  // namespace updraft
