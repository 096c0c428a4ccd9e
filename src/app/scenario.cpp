#include "app/scenario.hpp"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/input/key.hpp"
#include "platform/services/clock.hpp"

namespace updraft {
namespace {

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

bool ToNumber(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end != s.c_str() && *end == '\0';
}

bool IsOneOf(const std::string& s, std::initializer_list<const char*> options) {
  for (const char* o : options)
    if (s == o) return true;
  return false;
}

// Returns what was expected, or an empty string when the command is well formed.
std::string Check(ScenarioCommand& c) {
  const auto& a = c.args;
  const std::string& v = c.verb;
  auto numbers = [&](std::size_t from, std::size_t count) {
    for (std::size_t i = from; i < from + count; ++i) {
      double d = 0;
      if (i >= a.size() || !ToNumber(a[i], d)) return false;
      c.coords.push_back(d);
    }
    return true;
  };
  if (v == "start") return a.empty() ? "" : "'start' takes nothing";
  if (v == "wait" || v == "frames") {
    if (a.size() != 1 || !ToNumber(a[0], c.number) || c.number < 0)
      return "'" + v + "' needs one number that is not negative";
    return "";
  }
  if (v == "profile") {
    if (a.size() != 3 || !IsOneOf(a[0], {"set", "setf", "sets"})) return "'profile set|setf|sets KEY VALUE'";
    double d = 0;
    if (a[0] != "sets" && !ToNumber(a[2], d)) return "a number for profile " + a[0];
    return "";
  }
  if (v == "clock") {
    if (a.size() == 2 && a[0] == "set" && Clock::ParseTicks(a[1], c.ticks)) return "";
    if (a.size() == 2 && a[0] == "advance" && ToNumber(a[1], c.number)) return "";
    return "'clock set TICKS' (a whole tick count) or 'clock advance SECONDS'";
  }
  if (v == "press") return a.size() == 1 ? "" : "'press OPERATION', e.g. press GameManager.StartGame";
  if (v == "tap") return a.size() == 2 && numbers(0, 2) ? "" : "'tap X Y' with viewport coordinates 0..1";
  if (v == "drag")
    return a.size() == 5 && numbers(0, 5) ? "" : "'drag X1 Y1 X2 Y2 SECONDS' with viewport coordinates 0..1";
  if (v == "key") return a.size() == 1 && KeyFromName(a[0]) != Key::None ? "" : "'key NAME' with a known key name";
  if (v == "hold") {
    if (a.size() != 2 || KeyFromName(a[0]) == Key::None || !ToNumber(a[1], c.number))
      return "'hold NAME SECONDS' with a known key name";
    return "";
  }
  if (v == "tilt") return a.size() == 1 && ToNumber(a[0], c.number) ? "" : "'tilt X' with a number";
  if (v == "focus") return a.size() == 1 && IsOneOf(a[0], {"lost", "gained"}) ? "" : "'focus lost|gained'";
  if (v == "ads") {
    if (a.size() == 2 && IsOneOf(a[0], {"ready", "unready"})) return "";
    if (a.size() == 2 && a[0] == "result" && IsOneOf(a[1], {"finished", "skipped", "failed"})) return "";
    return "'ads ready|unready PLACEMENT' or 'ads result finished|skipped|failed'";
  }
  if (v == "store") return a.size() == 2 && a[0] == "result" && IsOneOf(a[1], {"ok", "fail"}) ? "" : "'store result ok|fail'";
  if (v == "dump") return a.size() == 1 && IsOneOf(a[0], {"prefs", "state"}) ? "" : "'dump prefs|state'";
  if (v == "expect") {
    if (a.size() != 3) return "'expect PATH OP VALUE'";
    if (a[0].rfind("prefs.", 0) != 0 && a[0].rfind("state.", 0) != 0) return "a path starting prefs. or state.";
    if (!IsOneOf(a[1], {"==", "!=", "<", "<=", ">", ">=", "has"})) return "one of == != < <= > >= has";
    return "";
  }
  return "a command (start, wait, frames, profile, clock, press, tap, drag, key, hold, tilt, focus, ads, store, "
         "dump, expect), not '" + v + "'";
}

}  // namespace

std::optional<Scenario> Scenario::Load(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Parse(path, text.str(), error);
}

std::optional<Scenario> Scenario::Parse(const std::string& name, const std::string& text, std::string& error) {
  Scenario scenario;
  scenario.file = name;
  std::istringstream in(text);
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    std::vector<std::string> words = Words(line);
    if (words.empty() || words[0][0] == '#') continue;
    ScenarioCommand c;
    c.line = lineNumber;
    c.verb = words[0];
    c.args.assign(words.begin() + 1, words.end());
    const std::string expected = Check(c);
    if (!expected.empty()) {
      error = name + ":" + std::to_string(lineNumber) + ": expected " + expected;
      return std::nullopt;
    }
    scenario.commands.push_back(std::move(c));
  }
  return scenario;
}

}  // namespace updraft
