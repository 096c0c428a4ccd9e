/*
 * Checks the values of a scenario line against its verb's row and words the message when one is
 * wrong. ScenarioVerb::Check counts the values first, then hands each to ScenarioArg::Check and
 * stops at the first bad one. Values that pass are also stored as numbers in the command, where
 * the verbs' functions read them, so a line must be checked before it is run.
 */
#include "app/scenario_verb.hpp"

#include "app/number_text.hpp"
#include "app/scenario.hpp"
#include "audio_ui/button.hpp"
#include "platform/input/key.hpp"

namespace updraft {
namespace {

// Compares `text` with each whole piece between bars, so `<` does not match the start of `<=`. The
// last piece has no bar after it, and emptying `choices` then ends the loop.
bool IsChoice(std::string_view text, std::string_view choices) {
  while (!choices.empty()) {
    const auto bar = choices.find('|');
    if (choices.substr(0, bar) == text) return true;
    choices = bar == std::string_view::npos ? std::string_view{} : choices.substr(bar + 1);
  }
  return false;
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

std::string NumberRange(const ScenarioArg& a) {
  if (a.aboveMin) return "a number above " + FormatNumber(a.min) + " and at most " + FormatNumber(a.max);
  return "a number from " + FormatNumber(a.min) + " to " + FormatNumber(a.max);
}

}  // namespace

std::string ScenarioArg::Check(std::string_view text) const {
  const std::string label(this->label);
  const std::string seen = ", not " + Quoted(text);
  switch (kind) {
    case Kind::Word: return "";
    case Kind::Choice:
      return IsChoice(text, choices) ? "" : label + " must be one of " + std::string(choices) + seen;
    case Kind::KeyName:
      return KeyFromName(text) != Key::None ? ""
             : label + " must be a key name (A..Z, Num0..Num9, Left, Right, Up, Down, Space, Escape, Return, "
                       "Tab, Backspace, F1..F12)" + seen;
    case Kind::Operation:
      return Button::IsOperationName(text)
                 ? ""
                 : label + " must be Class.Operation or Class.Operation(ARG), as a button binds it "
                           "(for example GameManager.BringShop or ShopMenuManager2.ChooseHat(Hat2))" + seen;
    case Kind::Path:
      return text.rfind("prefs.", 0) == 0 || text.rfind("state.", 0) == 0
                 ? ""
                 : label + " must start with prefs. or state." + seen;
    case Kind::Number: {
      double d = 0;
      // With `aboveMin` the lower end is shut out: a range of 0 to 60 then refuses 0 but takes 0.5
      // and 60.
      const bool ok = ReadNumber(text, d) && (aboveMin ? d > min : d >= min) && d <= max;
      return ok ? "" : label + " must be " + NumberRange(*this) + seen;
    }
    case Kind::Whole: {
      std::int64_t n = 0;
      const bool ok = ReadWhole(text, n) && n >= wholeMin && n <= wholeMax;
      return ok ? "" : label + " must be a whole number from " + std::to_string(wholeMin) + " to " +
                           std::to_string(wholeMax) + seen;
    }
  }
  return "";
}

// Unused slots of the fixed array have an empty label and the count stops at the first of them, so
// a row must fill its values from the left without a gap.
std::size_t ScenarioVerb::ArgCount() const {
  std::size_t n = 0;
  while (n < args.size() && !args[n].label.empty()) ++n;
  return n;
}

std::string ScenarioVerb::Usage() const {
  std::string usage(name);
  for (std::size_t i = 0; i < ArgCount(); ++i) usage += " " + std::string(args[i].label);
  return usage;
}

std::string ScenarioVerb::Check(ScenarioCommand& c) const {
  const std::size_t count = ArgCount();
  if (c.args.size() != count) {
    const std::string values = count == 0 ? "no value" : count == 1 ? "1 value" : std::to_string(count) + " values";
    return Quoted(name) + " takes " + values + ", not " + std::to_string(c.args.size());
  }
  for (std::size_t i = 0; i < count; ++i) {
    const ScenarioArg& a = args[i];
    if (std::string wrong = a.Check(c.args[i]); !wrong.empty()) return wrong;
    double d = 0;
    // Only Number values go into `numbers`, so an index there counts numbers and not words: in
    // `hold Space 2` the 2 is args[1] but numbers[0]. They are appended, so a command is to be
    // checked once. `whole` has room for one value, which allows a row a single Whole.
    if (a.kind == ScenarioArg::Kind::Number && ReadNumber(c.args[i], d)) c.numbers.push_back(d);
    if (a.kind == ScenarioArg::Kind::Whole) ReadWhole(c.args[i], c.whole);
  }
  return "";
}

}  // namespace updraft
