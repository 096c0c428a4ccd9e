/*
 * Carries out an `expect` line: it dumps the profile or the game into a StateValue tree, looks the
 * path up there and compares what it finds with the wanted text. The dump is taken afresh for each
 * line, so it shows the state as the commands before it left it. A missing value reports 2 and a
 * failed comparison 1, and the runner stops on either.
 */
#include "app/scenario_expect.hpp"

#include <cmath>

#include "app/game_host.hpp"
#include "app/number_text.hpp"
#include "app/scenario_runner.hpp"
#include "app/state_dump.hpp"

namespace updraft {
namespace {

int Order(const StateValue& seen, const std::string& wanted) {
  double want = 0;
  // Both sides must be numbers to get here; otherwise the displayed text is ordered character by
  // character, where "10" comes before "9".
  if (seen.kind == StateValue::Kind::Number && ReadNumber(wanted, want)) {
    const double diff = seen.number - want;
    return std::fabs(diff) < 1e-4 ? 0 : (diff < 0 ? -1 : 1);
  }
  const std::string text = seen.ToDisplay();
  return text == wanted ? 0 : (text < wanted ? -1 : 1);
}

bool Compare(const StateValue& seen, const std::string& op, const std::string& wanted) {
  if (seen.kind == StateValue::Kind::Bool && (wanted == "true" || wanted == "false")) {
    const bool same = seen.flag == (wanted == "true");
    return op == "==" ? same : op == "!=" ? !same : false;
  }
  const int order = Order(seen, wanted);
  if (op == "==") return order == 0;
  if (op == "!=") return order != 0;
  if (op == "<") return order < 0;
  if (op == "<=") return order <= 0;
  if (op == ">") return order > 0;
  return order >= 0;
}

bool Has(const StateValue& list, const std::string& wanted) {
  for (const StateValue& item : list.items)
    if (item.ToDisplay() == wanted) return true;
  return false;
}

}  // namespace

int ScenarioExpect(ScenarioRunner& r, const ScenarioCommand& c) {
  const std::string& path = c.args[0];
  const std::string& op = c.args[1];
  const std::string& wanted = c.args[2];
  const bool prefs = path.rfind("prefs.", 0) == 0;
  const StateValue root = prefs ? DumpPrefs(r.Host().Prefs()) : DumpState(r.Host());
  // `prefs.` and `state.` are both six characters long, so what is left is the path inside the
  // dump.
  const StateValue* seen = root.Lookup(path.substr(6));
  // An absent profile key reads as its default, 0.
  const StateValue zero = StateValue::Number(0);
  if (!seen && prefs) seen = &zero;
  if (!seen) return r.Report(c, "expect: no value at " + path);
  if (op == "has" ? Has(*seen, wanted) : Compare(*seen, op, wanted)) return 0;
  return r.Report(c, "expect " + path + " " + op + " " + wanted + " failed: saw " + seen->ToDisplay(), 1);
}

}  // namespace updraft
