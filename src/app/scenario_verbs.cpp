/*
 * Defines the scenario language as a table, kVerbs, whose rows tie a verb's name to its allowed
 * values, its need for a scene and the function that carries it out. Find picks the row for a
 * line's words, the row's Check fills the command's numbers, and the runner then calls the row's
 * function. These functions reach the game through the runner's Host and let time pass through its
 * Frames. They rely on the ranges in the table for their casts and indexes, so a row and its
 * function must change together.
 */
#include "app/scenario_verbs.hpp"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <ostream>

#include "app/game_host.hpp"
#include "app/scenario.hpp"
#include "app/scenario_expect.hpp"
#include "app/scenario_runner.hpp"
#include "app/state_dump.hpp"
#include "audio_ui/button.hpp"
#include "platform/ads/scripted_ad_service.hpp"
#include "platform/input/gesture.hpp"
#include "platform/input/key.hpp"
#include "platform/services/fake_clock.hpp"
#include "platform/services/log.hpp"
#include "platform/services/pref_store.hpp"
#include "platform/store/scripted_store_service.hpp"

namespace updraft {
namespace {

using Kind = ScenarioArg::Kind;

// The ranges of the scenario language's values.
constexpr double kMaxWaitSeconds = 86'400;  // a day of game time
// Fits even a 32-bit long, whose top is 2,147,483,647, so the cast in Frames loses nothing.
constexpr std::int64_t kMaxFrames = 100'000'000;
constexpr double kMaxDragSeconds = 60;
constexpr double kMaxTilt = 1;  // in g: a phone held on its side
constexpr double kMaxClockStep = 10 * 365.25 * 86'400;  // ten years, either way
// The clock's ticks run from 0001-01-01 to the end of 9999, as the profile's dates do.
constexpr std::int64_t kMaxTicks = Clock::TicksFromDate(10000, 1, 1, 0, 0, 0) - 1;
// Converts the seconds written in a script to frames, at 60 frames a second.
constexpr double kFrameSeconds = 1.0 / 60.0;

constexpr ScenarioArg Word(std::string_view label) { return {label, Kind::Word}; }
constexpr ScenarioArg Operation() { return {"OPERATION", Kind::Operation}; }
// `choices` comes after the number ranges in ScenarioArg, so it is set by name instead of listing
// every field before it.
constexpr ScenarioArg Choice(std::string_view label, std::string_view choices) {
  ScenarioArg a{label, Kind::Choice};
  a.choices = choices;
  return a;
}
constexpr ScenarioArg KeyName() { return {"NAME", Kind::KeyName}; }
constexpr ScenarioArg Number(std::string_view label, double min, double max, bool aboveMin = false) {
  // The values are matched by position, so this order must follow the order of the fields in
  // ScenarioArg.
  return {label, Kind::Number, min, max, aboveMin};
}
constexpr ScenarioArg Whole(std::string_view label, std::int64_t min, std::int64_t max) {
  ScenarioArg a{label, Kind::Whole};
  a.wholeMin = min;
  a.wholeMax = max;
  return a;
}
// A position across the screen as a fraction from 0 to 1, which keeps scripts independent of the
// screen's size in pixels.
constexpr ScenarioArg Viewport(std::string_view label) { return Number(label, 0, 1); }
constexpr ScenarioArg Seconds(double max) { return Number("SECONDS", 0, max); }

// Rounds to the nearest frame: 0.5 s gives 30 frames, 0.01 s is 0.6 of a frame and gives 1, and
// 0.005 s is 0.3 of a frame and gives 0.
long FramesFor(double seconds) { return std::lround(seconds / kFrameSeconds); }

// Reads an x and y pair from `numbers` beginning at `first`. `tap` uses 0; `drag` uses 0 for where
// it begins and 2 for where it ends.
Vec2 Pixels(ScenarioRunner& r, const ScenarioCommand& c, std::size_t first) {
  const Vec2 viewport{static_cast<float>(c.numbers[first]), static_cast<float>(c.numbers[first + 1])};
  return Gesture::ViewportToPixels(viewport, r.Host().GetServices().screen);
}

// Gives the gesture the scene's input and a callback that runs one frame and returns false once
// the window has closed. The result is 0 even then, because the runner looks at its own `closed`
// flag after the command.
int Play(ScenarioRunner& r, Gesture gesture) {
  gesture.Play(r.Host().GetScene().input, [&r] { return r.Frames(1); });
  return 0;
}

// --- before the scene runs ---------------------------------------------------------------

int Start(ScenarioRunner& r, const ScenarioCommand& c) {
  // This also catches a `start` that follows a line such as `wait`, which has already started the
  // scene by itself.
  if (r.Started()) return r.Report(c, "'start' given twice; the scene is already running");
  r.Start();
  return 0;
}

// Shared by the three `profile` forms: it refuses the line once the scene has started, lets
// `write` store the value under the key in args[0], then commits the store. Each form supplies
// only the typed setter.
template <class Write>
int WriteProfile(ScenarioRunner& r, const ScenarioCommand& c, Write write) {
  if (r.Started()) return r.Report(c, "'profile' must come before 'start' (the scene reads the profile when it starts)");
  PrefStore& prefs = r.Host().Prefs();
  write(prefs, c.args[0]);
  prefs.Commit();
  return 0;
}

int ProfileSet(ScenarioRunner& r, const ScenarioCommand& c) {
  // The row limits VALUE to the 32-bit range, so the cast keeps the number as written.
  return WriteProfile(r, c, [&](PrefStore& p, const std::string& key) { p.SetInt(key, static_cast<int>(c.whole)); });
}

int ProfileSetFloat(ScenarioRunner& r, const ScenarioCommand& c) {
  return WriteProfile(r, c, [&](PrefStore& p, const std::string& key) {
    // KEY is a word and takes no place in `numbers`, so VALUE is at index 0. The row's limits of
    // plus and minus FLT_MAX keep it within what a float can hold.
    p.SetFloat(key, static_cast<float>(c.numbers[0]));
  });
}

int ProfileSetString(ScenarioRunner& r, const ScenarioCommand& c) {
  return WriteProfile(r, c, [&](PrefStore& p, const std::string& key) { p.SetString(key, c.args[1]); });
}

// The cast gives null when the host runs on another kind of clock; the callers turn that into a
// report instead of changing the clock.
FakeClock* ScriptedClock(ScenarioRunner& r) { return dynamic_cast<FakeClock*>(&r.Host().GetClock()); }

int ClockSet(ScenarioRunner& r, const ScenarioCommand& c) {
  FakeClock* clock = ScriptedClock(r);
  if (!clock) return r.Report(c, "'clock' needs the repeatable clock of a scripted run");
  clock->Set(c.whole);
  return 0;
}

int ClockAdvance(ScenarioRunner& r, const ScenarioCommand& c) {
  FakeClock* clock = ScriptedClock(r);
  if (!clock) return r.Report(c, "'clock' needs the repeatable clock of a scripted run");
  // The new time is worked out in floating point first, where a large step cannot overflow the
  // integer ticks. The test comes before Advance, so a refused step leaves the clock as it was.
  const double after =
      static_cast<double>(clock->LocalTicks()) + c.numbers[0] * static_cast<double>(Clock::kTicksPerSecond);
  if (after < 0 || after > static_cast<double>(kMaxTicks))
    return r.Report(c, "clock advance would take the clock outside the years 1 to 9999; the clock stays at " +
                           Clock::FormatTicks(clock->LocalTicks()));
  clock->Advance(c.numbers[0]);
  return 0;
}

// Null when the host has another advert service, in which case the `ads` lines report that they
// cannot be carried out.
ScriptedAdService* ScriptedAds(ScenarioRunner& r) { return dynamic_cast<ScriptedAdService*>(&r.Host().Ads()); }

int AdsReady(ScenarioRunner& r, const ScenarioCommand& c, bool ready) {
  ScriptedAdService* ads = ScriptedAds(r);
  if (!ads) return r.Report(c, "'ads' needs the scripted advert service of a scripted run");
  ads->SetReady(c.args[0], ready);
  return 0;
}

int AdsResult(ScenarioRunner& r, const ScenarioCommand& c) {
  ScriptedAdService* ads = ScriptedAds(r);
  if (!ads) return r.Report(c, "'ads' needs the scripted advert service of a scripted run");
  const std::string& a = c.args[0];
  // The row allows only three words, so what is neither `finished` nor `skipped` is `failed`.
  ads->SetNextResult(a == "finished" ? AdResult::Finished : a == "skipped" ? AdResult::Skipped : AdResult::Failed);
  return 0;
}

// Null when the host has another store, so each `store` line must test it before use.
ScriptedStoreService* ScriptedStore(ScenarioRunner& r) { return dynamic_cast<ScriptedStoreService*>(&r.Host().Store()); }

int StoreResult(ScenarioRunner& r, const ScenarioCommand& c) {
  ScriptedStoreService* store = ScriptedStore(r);
  if (!store) return r.Report(c, "'store' needs the scripted store of a scripted run");
  const std::string& a = c.args[0];
  if (a == "fail") store->SetNextFailure(PurchaseFailure::PaymentDeclined);
  if (a == "cancel") store->SetNextFailure(PurchaseFailure::UserCancelled);
  if (a == "pending") store->SetNextOutcome(ScriptedStoreService::Outcome::Pending);
  if (a == "duplicate") store->SetNextOutcome(ScriptedStoreService::Outcome::DeliveredTwice);
  return 0;
}

int StoreComplete(ScenarioRunner& r, const ScenarioCommand& c) {
  ScriptedStoreService* store = ScriptedStore(r);
  if (!store) return r.Report(c, "'store' needs the scripted store of a scripted run");
  // Said, not stopped for: an `expect state.store` line after it tells whether it mattered.
  if (!store->CompletePending()) r.Host().GetLog().Warning("store complete: no purchase is waiting for approval");
  return 0;
}

int StoreRedeliver(ScenarioRunner& r, const ScenarioCommand& c) {
  ScriptedStoreService* store = ScriptedStore(r);
  if (!store) return r.Report(c, "'store' needs the scripted store of a scripted run");
  store->Redeliver();
  return 0;
}

// --- in the running scene ----------------------------------------------------------------

int Wait(ScenarioRunner& r, const ScenarioCommand& c) {
  // The answer of Frames can be dropped here: a closed window is remembered in the runner, which
  // ends the script after this command.
  r.Frames(FramesFor(c.numbers[0]));
  return 0;
}

int Frames(ScenarioRunner& r, const ScenarioCommand& c) {
  r.Frames(static_cast<long>(c.whole));
  return 0;
}

int Press(ScenarioRunner& r, const ScenarioCommand& c) {
  std::vector<Button*> buttons;
  r.Host().GetScene().FindAll(buttons);
  for (Button* b : buttons) {
    // Only the first button bound to the operation is clicked, even if several are. The click
    // happens at once and no frame is run after it, so a script adds `frames` or `wait` when the
    // effect needs time.
    if (!b->Binds(c.args[0])) continue;
    b->Click();
    return 0;
  }
  return r.Report(c, "press " + c.args[0] + ": expected an active button bound to " + c.args[0] + ", found none");
}

int Tap(ScenarioRunner& r, const ScenarioCommand& c) { return Play(r, Gesture::Tap(Pixels(r, c, 0))); }

int Drag(ScenarioRunner& r, const ScenarioCommand& c) {
  // The row allows at most 60 seconds, which is 3600 moves and well within an int. The seconds are
  // at index 4, after the four coordinates.
  const auto moves = static_cast<int>(FramesFor(c.numbers[4]));
  return Play(r, Gesture::Drag(Pixels(r, c, 0), Pixels(r, c, 2), moves));
}

int PressKey(ScenarioRunner& r, const ScenarioCommand& c) {
  Input& input = r.Host().GetScene().input;
  input.KeyDown(KeyFromName(c.args[0]));
  // One frame runs between down and up, so the scene gets a frame with the key held. If the window
  // closes in that frame the script ends and the release is skipped.
  if (r.Frames(1)) input.KeyUp(KeyFromName(c.args[0]));
  return 0;
}

int Hold(ScenarioRunner& r, const ScenarioCommand& c) {
  Input& input = r.Host().GetScene().input;
  input.KeyDown(KeyFromName(c.args[0]));
  // At least one frame is run, so `hold Space 0` still keeps the key down for a frame instead of
  // pressing and releasing it between two frames.
  r.Frames(std::max(1L, FramesFor(c.numbers[0])));
  input.KeyUp(KeyFromName(c.args[0]));
  return 0;
}

int Tilt(ScenarioRunner& r, const ScenarioCommand& c) {
  r.Host().GetScene().input.SetAcceleration({static_cast<float>(c.numbers[0]), 0, 0});
  return 0;
}

int Focus(ScenarioRunner& r, const ScenarioCommand& c) {
  r.Host().SetFocus(c.args[0] == "gained");
  return 0;
}

int Dump(ScenarioRunner& r, const ScenarioCommand& c) {
  const StateValue v = c.args[0] == "prefs" ? DumpPrefs(r.Host().Prefs()) : DumpState(r.Host());
  // Flushed at once, so a program reading the output gets the whole dump before the script goes
  // on.
  r.Out() << v.ToJson() << "\n" << std::flush;
  return 0;
}

// Whether a line needs the scene running (the first such line starts it).
constexpr bool kInScene = true;
constexpr bool kWithoutScene = false;

// Rows that share a first word must stay next to each other, because Find drops a repeated first
// word only when it equals the one just listed. `expect` and `dump` need the scene even for
// `prefs`, so they start it, and no `profile` line can follow them. The `clock`, `ads` and `store`
// rows do not start it and work both before and after it starts.
const std::array kVerbs{
    ScenarioVerb{"start", {}, kWithoutScene, Start},
    ScenarioVerb{"profile set", {Word("KEY"), Whole("VALUE", INT32_MIN, INT32_MAX)}, kWithoutScene, ProfileSet},
    ScenarioVerb{"profile setf", {Word("KEY"), Number("VALUE", -FLT_MAX, FLT_MAX)}, kWithoutScene, ProfileSetFloat},
    ScenarioVerb{"profile sets", {Word("KEY"), Word("VALUE")}, kWithoutScene, ProfileSetString},
    ScenarioVerb{"clock set", {Whole("TICKS", 0, kMaxTicks)}, kWithoutScene, ClockSet},
    ScenarioVerb{"clock advance", {Number("SECONDS", -kMaxClockStep, kMaxClockStep)}, kWithoutScene, ClockAdvance},
    ScenarioVerb{"wait", {Seconds(kMaxWaitSeconds)}, kInScene, Wait},
    ScenarioVerb{"frames", {Whole("N", 0, kMaxFrames)}, kInScene, Frames},
    ScenarioVerb{"press", {Operation()}, kInScene, Press},
    ScenarioVerb{"tap", {Viewport("X"), Viewport("Y")}, kInScene, Tap},
    ScenarioVerb{"drag",
                 {Viewport("X1"), Viewport("Y1"), Viewport("X2"), Viewport("Y2"),
                  Number("SECONDS", 0, kMaxDragSeconds, true)},
                 kInScene, Drag},
    ScenarioVerb{"key", {KeyName()}, kInScene, PressKey},
    ScenarioVerb{"hold", {KeyName(), Seconds(kMaxWaitSeconds)}, kInScene, Hold},
    ScenarioVerb{"tilt", {Number("X", -kMaxTilt, kMaxTilt)}, kInScene, Tilt},
    ScenarioVerb{"focus", {Choice("STATE", "lost|gained")}, kInScene, Focus},
    ScenarioVerb{"ads ready", {Word("PLACEMENT")}, kWithoutScene,
                 [](ScenarioRunner& r, const ScenarioCommand& c) { return AdsReady(r, c, true); }},
    ScenarioVerb{"ads unready", {Word("PLACEMENT")}, kWithoutScene,
                 [](ScenarioRunner& r, const ScenarioCommand& c) { return AdsReady(r, c, false); }},
    ScenarioVerb{"ads result", {Choice("RESULT", "finished|skipped|failed")}, kWithoutScene, AdsResult},
    ScenarioVerb{"store result", {Choice("RESULT", "ok|pending|cancel|fail|duplicate")}, kWithoutScene, StoreResult},
    ScenarioVerb{"store complete", {}, kWithoutScene, StoreComplete},
    ScenarioVerb{"store redeliver", {}, kWithoutScene, StoreRedeliver},
    ScenarioVerb{"dump", {Choice("WHAT", "prefs|state")}, kInScene, Dump},
    ScenarioVerb{"expect",
                 {ScenarioArg{"PATH", Kind::Path}, Choice("OP", "==|!=|<|<=|>|>=|has"), Word("VALUE")},
                 kInScene, ScenarioExpect},
};

// A name without a space comes back whole, since `find` then gives npos and `substr` takes
// everything.
std::string_view FirstWord(std::string_view name) { return name.substr(0, name.find(' ')); }

// "a, b or c"
std::string Listed(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i)
    text += (i == 0 ? "" : i + 1 == items.size() ? " or " : ", ") + items[i];
  return text;
}

}  // namespace

// The span points into the constant table and copies nothing, so it stays valid while the program
// runs.
std::span<const ScenarioVerb> ScenarioVerbs::All() { return kVerbs; }

// Tries the first two words as a name and then the first alone, while collecting what an error
// would need. `profile set KEY 5` matches "profile set" and takes 2 words; `wait 5` finds no "wait
// 5", matches "wait" and takes 1. The caller can use `nameWords` to tell where the values begin.
ScenarioVerbs::Match ScenarioVerbs::Find(const std::vector<std::string>& words) {
  const std::string one = words.empty() ? "" : words[0];
  const std::string two = words.size() > 1 ? one + " " + words[1] : one;
  std::vector<std::string> forms;
  std::vector<std::string> names;
  for (const ScenarioVerb& v : kVerbs) {
    // For a line of one word `two` equals `one`; without the second test `start` would match here
    // and claim two words.
    if (v.name == two && two != one) return {&v, 2, {}};
    if (v.name == one) return {&v, 1, {}};
    if (FirstWord(v.name) == one) forms.push_back(v.Usage());
    if (names.empty() || names.back() != FirstWord(v.name)) names.emplace_back(FirstWord(v.name));
  }
  // The first word is known but its form is not: `clock` alone lists the usages of `clock set` and
  // `clock advance`. With no such row, the message lists the first word of every command instead.
  if (!forms.empty()) return {nullptr, 0, "expected " + Listed(forms)};
  return {nullptr, 0, "not a command; the commands are " + Listed(names)};
}

}  // namespace updraft
