#include "app/scenario_runner.hpp"

#include <cmath>
#include <cstdlib>
#include <ostream>

#include "app/game_host.hpp"
#include "app/state_dump.hpp"
#include "audio_ui/button.hpp"
#include "platform/ads/scripted_ad_service.hpp"
#include "platform/services/fake_clock.hpp"
#include "platform/services/pref_store.hpp"
#include "platform/store/scripted_store_service.hpp"

namespace updraft {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

bool IsPreStart(const std::string& verb) { return verb == "profile" || verb == "clock" || verb == "start"; }

bool ParseDouble(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end != s.c_str() && *end == '\0';
}

// Numbers compare as numbers, true/false as booleans, anything else as text.
bool Compare(const StateValue& seen, const std::string& op, const std::string& wanted) {
  double want = 0;
  int order = 0;
  if (seen.kind == StateValue::Kind::Number && ParseDouble(wanted, want)) {
    const double diff = seen.number - want;
    order = std::fabs(diff) < 1e-4 ? 0 : (diff < 0 ? -1 : 1);
  } else if (seen.kind == StateValue::Kind::Bool && (wanted == "true" || wanted == "false")) {
    order = seen.flag == (wanted == "true") ? 0 : 1;
    if (op != "==" && op != "!=") return false;
  } else {
    const std::string text = seen.ToDisplay();
    order = text == wanted ? 0 : (text < wanted ? -1 : 1);
  }
  if (op == "==") return order == 0;
  if (op == "!=") return order != 0;
  if (op == "<") return order < 0;
  if (op == "<=") return order <= 0;
  if (op == ">") return order > 0;
  return order >= 0;
}

}  // namespace

ScenarioRunner::ScenarioRunner(const Scenario& s, GameHost& h, FrameDriver& f, std::ostream& o, std::ostream& e)
    : scenario(s), host(h), frames(f), out(o), err(e) {}

int ScenarioRunner::Run() {
  for (const ScenarioCommand& c : scenario.commands) {
    if (!IsPreStart(c.verb)) EnsureStarted();
    const int code = Execute(c);
    if (code != 0) return code;
    if (closed) return 0;
  }
  EnsureStarted();
  return 0;
}

int ScenarioRunner::Fail(const ScenarioCommand& c, const std::string& what) {
  err << scenario.file << ":" << c.line << ": " << what << "\n";
  return 2;
}

void ScenarioRunner::EnsureStarted() {
  if (started) return;
  started = true;
  frames.Begin();
}

bool ScenarioRunner::Frames(long count) {
  if (!frames.RunFrames(count)) closed = true;
  return !closed;
}

long ScenarioRunner::FramesFor(double seconds) const { return std::lround(seconds / kFrameSeconds); }

Vec2 ScenarioRunner::Pixels(double vx, double vy) const {
  const Screen& screen = host.GetServices().screen;
  return {static_cast<float>(vx * screen.width), static_cast<float>(vy * screen.height)};
}

int ScenarioRunner::Execute(const ScenarioCommand& c) {
  Input& input = host.GetScene().input;
  const auto& a = c.args;
  if (c.verb == "start") {
    if (started) return Fail(c, "'start' given twice; the scene is already running");
    EnsureStarted();
  } else if (c.verb == "profile") {
    if (started) return Fail(c, "'profile' must come before 'start' (the scene reads the profile when it starts)");
    PrefStore& prefs = host.Prefs();
    if (a[0] == "set") prefs.SetInt(a[1], std::atoi(a[2].c_str()));
    else if (a[0] == "setf") prefs.SetFloat(a[1], std::strtof(a[2].c_str(), nullptr));
    else prefs.SetString(a[1], a[2]);
    prefs.Commit();
  } else if (c.verb == "clock") {
    auto* clock = dynamic_cast<FakeClock*>(&host.GetClock());
    if (!clock) return Fail(c, "'clock' needs the repeatable clock of a scripted run");
    if (a[0] == "set") clock->Set(c.ticks);
    else clock->Advance(c.number);
  } else if (c.verb == "wait") {
    Frames(FramesFor(c.number));
  } else if (c.verb == "frames") {
    Frames(static_cast<long>(c.number));
  } else if (c.verb == "press") {
    return Press(c);
  } else if (c.verb == "tap") {
    const Vec2 p = Pixels(c.coords[0], c.coords[1]);
    input.PointerDown(p);
    if (!Frames(1)) return 0;
    input.PointerUp(p);
    Frames(1);
  } else if (c.verb == "drag") {
    const Vec2 from = Pixels(c.coords[0], c.coords[1]);
    const Vec2 to = Pixels(c.coords[2], c.coords[3]);
    const long steps = std::max(1L, FramesFor(c.coords[4]));
    input.PointerDown(from);
    if (!Frames(1)) return 0;
    for (long i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      input.PointerMove(from + (to - from) * t);
      if (!Frames(1)) return 0;
    }
    input.PointerUp(to);
    Frames(1);
  } else if (c.verb == "key") {
    input.KeyDown(KeyFromName(a[0]));
    if (!Frames(1)) return 0;
    input.KeyUp(KeyFromName(a[0]));
  } else if (c.verb == "hold") {
    input.KeyDown(KeyFromName(a[0]));
    Frames(std::max(1L, FramesFor(c.number)));
    input.KeyUp(KeyFromName(a[0]));
  } else if (c.verb == "tilt") {
    input.SetAcceleration({static_cast<float>(c.number), 0, 0});
  } else if (c.verb == "focus") {
    host.SetFocus(a[0] == "gained");
  } else if (c.verb == "ads") {
    auto* ads = dynamic_cast<ScriptedAdService*>(&host.Ads());
    if (!ads) return Fail(c, "'ads' needs the scripted advert service of a scripted run");
    if (a[0] == "result") {
      ads->SetNextResult(a[1] == "finished" ? AdResult::Finished
                         : a[1] == "skipped" ? AdResult::Skipped
                                             : AdResult::Failed);
    } else {
      ads->SetReady(a[1], a[0] == "ready");
    }
  } else if (c.verb == "store") {
    auto* store = dynamic_cast<ScriptedStoreService*>(&host.Store());
    if (!store) return Fail(c, "'store' needs the scripted store of a scripted run");
    if (a[1] == "fail") store->SetNextFailure(PurchaseFailure::UserCancelled);
  } else if (c.verb == "dump") {
    const StateValue v = a[0] == "prefs" ? DumpPrefs(host.Prefs()) : DumpState(host);
    out << v.ToJson() << "\n" << std::flush;
  } else if (c.verb == "expect") {
    return Expect(c);
  }
  return 0;
}

int ScenarioRunner::Press(const ScenarioCommand& c) {
  std::vector<Button*> buttons;
  host.GetScene().FindAll(buttons);
  for (Button* b : buttons) {
    if (!b->Binds(c.args[0])) continue;
    b->Click();
    return 0;
  }
  return Fail(c, "press " + c.args[0] + ": expected an active button bound to " + c.args[0] + ", found none");
}

int ScenarioRunner::Expect(const ScenarioCommand& c) {
  const std::string& path = c.args[0];
  const std::string& op = c.args[1];
  const std::string& wanted = c.args[2];
  const bool prefs = path.rfind("prefs.", 0) == 0;
  const StateValue root = prefs ? DumpPrefs(host.Prefs()) : DumpState(host);
  const StateValue* seen = root.Lookup(path.substr(6));
  // An absent profile key reads as its default, 0.
  const StateValue zero = StateValue::Number(0);
  if (!seen && prefs) seen = &zero;
  if (!seen) return Fail(c, "expect: no value at " + path);
  bool ok = false;
  if (op == "has") {
    for (const StateValue& item : seen->items) ok = ok || item.ToDisplay() == wanted;
  } else {
    ok = Compare(*seen, op, wanted);
  }
  if (ok) return 0;
  err << scenario.file << ":" << c.line << ": expect " << path << " " << op << " " << wanted << " failed: saw "
      << seen->ToDisplay() << "\n";
  return 1;
}

}  // namespace updraft
