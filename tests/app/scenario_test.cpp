/*
 * Tests the scenario language from its text to its effects in the game. Malformed lines, refused
 * files, failed screenshots and profiles that outlive a launch are tried on the real binary
 * through GameRun, as they show in exit codes and stderr. The rest goes through RunScript, which
 * parses a script and plays it on a GameHost inside the test process. Throughout, exit 0 means
 * every line was carried out, 1 that an expectation or the screenshot failed, and 2 that the
 * script could not be read or carried out.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "app/game_host.hpp"
#include "app/scenario.hpp"
#include "app/game_run.hpp"
#include "app/scenario_runner.hpp"
#include "app/scenario_verb.hpp"
#include "app/scenario_verbs.hpp"
#include "platform/services/pref_store.hpp"

namespace updraft {
namespace {

// One malformed line and what its refusal must mention. The fragment may stop short of the full
// message, so a case pins only the part it is about.
struct BadLine {
  const char* text;
  const char* wrong;  // a fragment of what the message says is wrong
};

// Every malformed line stops the game before it plays: exit 2, the file and the line, what is
// wrong with which value and what is allowed.
void PrintTo(const BadLine& b, std::ostream* os) { *os << b.text; }

// Each line runs as a test of its own, so one wrong message does not hide the others.
class ScenarioBadLine : public testing::TestWithParam<BadLine> {};

TEST_P(ScenarioBadLine, ExitsTwoNamingTheFileTheLineAndWhatIsWrong) {
  GameRun game("scenario-bad-line");
  // Without a built binary there is nothing to run, so the test is skipped rather than failed, and
  // says where it looked.
  if (!game.Found()) GTEST_SKIP() << "the updraft binary was not found (looked in " << game.Looked() << ")";
  const std::string script = game.Write("bad.txt", std::string("# a comment\n") + GetParam().text + "\nstart\n");
  const GameRun::Result r = game.Run({"--headless", "--profile", game.Scratch().Fresh("p").string(), "--script", script});
  // exited is checked along with the code, so that a crash by signal cannot pass for a refusal.
  EXPECT_TRUE(r.exited && r.code == 2) << r.code << " " << r.err;
  // For the case wait nan the message has to contain the script's path followed by ":2: wait nan:
  // ", so the line is quoted as written.
  EXPECT_NE(r.err.find(script + ":2: " + GetParam().text + ": "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(GetParam().wrong), std::string::npos) << r.err;
}

// The cases go through the language verb by verb: too few or too many values, text that is no
// number, numbers outside the range, and words not in the list. Bounds are tried from just outside
// where that is telling, as with 86401 against 86400 or 2147483648 against the largest int. Values
// such as 1e400 and 99999999999999999999 overflow the type they would be read into, and must be
// refused rather than clamped. A changed range or usage text in the verbs has to be changed here
// too.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScenarioBadLine,
    testing::Values(
        BadLine{"wait", "'wait' takes 1 value, not 0 (usage: wait SECONDS)"},
        BadLine{"wait nan", "SECONDS must be a number from 0 to 86400, not 'nan'"},
        BadLine{"wait inf", "SECONDS must be a number from 0 to 86400, not 'inf'"},
        BadLine{"wait 1e400", "SECONDS must be a number from 0 to 86400"},
        BadLine{"wait -1", "SECONDS must be a number from 0 to 86400"},
        BadLine{"wait 86401", "SECONDS must be a number from 0 to 86400"},
        BadLine{"frames x", "N must be a whole number from 0 to 100000000, not 'x'"},
        BadLine{"frames 1.5", "N must be a whole number from 0 to 100000000"},
        BadLine{"frames 1e9", "N must be a whole number from 0 to 100000000"},
        BadLine{"frames 99999999999999999999", "N must be a whole number from 0 to 100000000"},
        BadLine{"clock", "expected clock set TICKS or clock advance SECONDS"},
        BadLine{"clock set -1", "TICKS must be a whole number from 0 to 3155378975999999999"},
        BadLine{"clock set 1e30", "TICKS must be a whole number"},
        BadLine{"clock advance nan", "SECONDS must be a number from -315576000 to 315576000"},
        BadLine{"hold Space inf", "SECONDS must be a number from 0 to 86400"},
        BadLine{"hold Nope 1", "NAME must be a key name"},
        BadLine{"key NotAKey", "NAME must be a key name"},
        BadLine{"tap 0.5", "'tap' takes 2 values, not 1 (usage: tap X Y)"},
        BadLine{"tap -0.1 0.5", "X must be a number from 0 to 1, not '-0.1'"},
        BadLine{"tap 0.5 nan", "Y must be a number from 0 to 1, not 'nan'"},
        BadLine{"drag 0 0 1 1", "'drag' takes 5 values, not 4 (usage: drag X1 Y1 X2 Y2 SECONDS)"},
        BadLine{"drag 0 0 1.5 1 0.1", "X2 must be a number from 0 to 1, not '1.5'"},
        BadLine{"drag 0 0 1 1 0", "SECONDS must be a number above 0 and at most 60, not '0'"},
        BadLine{"drag 0 0 1 1 1e9", "SECONDS must be a number above 0 and at most 60"},
        BadLine{"tilt 2", "X must be a number from -1 to 1, not '2'"},
        BadLine{"tilt -inf", "X must be a number from -1 to 1"},
        BadLine{"profile set Coins lots", "VALUE must be a whole number from -2147483648 to 2147483647"},
        BadLine{"profile set Coins 1e30", "VALUE must be a whole number from -2147483648 to 2147483647, not '1e30'"},
        BadLine{"profile set Coins 2147483648", "VALUE must be a whole number from -2147483648 to 2147483647"},
        BadLine{"profile setf CurrentXp nan", "VALUE must be a number from -3.4028234663852886e+38"},
        BadLine{"profile setf CurrentXp 1e39", "VALUE must be a number from"},
        BadLine{"profile get Coins", "expected profile set KEY VALUE, profile setf KEY VALUE or profile sets KEY VALUE"},
        BadLine{"focus away", "STATE must be one of lost|gained, not 'away'"},
        BadLine{"ads result maybe", "RESULT must be one of finished|skipped|failed"},
        BadLine{"store result maybe", "RESULT must be one of ok|pending|cancel|fail|duplicate"},
        BadLine{"dump everything", "WHAT must be one of prefs|state"},
        BadLine{"expect state.playing ~ true", "OP must be one of ==|!=|<|<=|>|>=|has, not '~'"},
        BadLine{"expect coins == 1", "PATH must start with prefs. or state., not 'coins'"},
        BadLine{"start now", "'start' takes no value, not 1"},
        BadLine{"press StartGame", "OPERATION must be Class.Operation or Class.Operation(ARG)"},
        BadLine{"press GameManager.", "OPERATION must be Class.Operation or Class.Operation(ARG), as a button binds it"},
        BadLine{"press ShopMenuManager2.ChooseHat(Hat2", "OPERATION must be Class.Operation or Class.Operation(ARG)"},
        BadLine{"press ShopMenuManager2.ChooseHat()", "OPERATION must be Class.Operation or Class.Operation(ARG)"},
        BadLine{"press ShopMenuManager2.ChooseHat(Hat2)x", "not 'ShopMenuManager2.ChooseHat(Hat2)x'"},
        BadLine{"press A.B(C(D))", "OPERATION must be Class.Operation or Class.Operation(ARG)"},
        BadLine{"jump", "not a command; the commands are start, profile, clock, wait, frames, press, tap, drag"}));

// A folder reads as nothing and /dev/zero never ends: neither may pass for a scenario.
TEST(ScenarioFile, WhatIsNotASmallRegularFileIsRefusedWithExitTwo) {
  GameRun game("scenario-file");
  if (!game.Found()) GTEST_SKIP() << "the updraft binary was not found (looked in " << game.Looked() << ")";
  // One byte over the limit: kMaxBytes of '#' and a newline. As the text is a single comment, its
  // size is the only ground for refusing it.
  const std::string big = game.Write("big.txt", std::string(Scenario::kMaxBytes, '#') + "\n");
  // The paths are the scratch folder itself, an endless device, the oversized file and a file that
  // was never written.
  const struct {
    std::string path;
    const char* wrong;
  } cases[] = {{game.Scratch().Path().string(), "is not a regular file"},
               {"/dev/zero", "is not a regular file"},
               {big, "is larger than a scenario may be (1 MiB)"},
               {(game.Scratch().Path() / "missing.txt").string(), "cannot be read"}};
  // The message names the path without a line number, since the file is refused as a whole before
  // any line is read from it.
  for (const auto& c : cases) {
    const GameRun::Result r =
        game.Run({"--headless", "--profile", game.Scratch().Fresh("p").string(), "--script", c.path});
    EXPECT_TRUE(r.exited && r.code == 2) << c.path << ": " << r.code << " " << r.err;
    EXPECT_NE(r.err.find(c.path + ": " + c.wrong), std::string::npos) << r.err;
  }
}

TEST(Screenshot, OneThatCannotBeWrittenFailsTheRun) {
  GameRun game("screenshot");
  if (!game.Found()) GTEST_SKIP() << "the updraft binary was not found (looked in " << game.Looked() << ")";
  // The folder in the middle is never made, so the file cannot be created whatever rights the test
  // runs with.
  const std::string path = (game.Scratch().Path() / "no-such-folder" / "shot.png").string();
  // No script is given; --frames 2 is what brings this run to its end.
  const GameRun::Result r = game.Run(
      {"--headless", "--silent", "--frames", "2", "--profile", game.Scratch().Fresh("p").string(), "--screenshot", path});
  // Exit 1, not 2: the command line was good and the game ran, but what was asked for did not come
  // out.
  EXPECT_TRUE(r.exited && r.code == 1) << r.code << " " << r.err;
  EXPECT_NE(r.err.find("the screenshot " + path + " was not written"), std::string::npos) << r.err;
}

// Looks at the parsed commands directly, without running them.
TEST(ScenarioParse, AWellFormedScriptKeepsEveryCommandWithItsLineAndNumbers) {
  std::string error;
  const auto s = Scenario::Parse("ok.txt",
                                 "profile set Coins 5\nstart\n\ntap 0.5 0.25\nclock set 639000000000000000\n"
                                 "expect prefs.Coins == 5\n",
                                 error);
  ASSERT_TRUE(s.has_value()) << error;
  // An assertion that stops the test, because the lines below index into commands.
  ASSERT_EQ(s->commands.size(), 5u);
  EXPECT_EQ(s->commands[0].whole, 5);
  EXPECT_EQ(s->commands[2].line, 4);
  EXPECT_EQ(s->commands[2].verb->Usage(), "tap X Y");
  EXPECT_EQ(s->commands[2].numbers, (std::vector<double>{0.5, 0.25}));
  // Ticks are read from whole, the integer field, while the fractions of tap above are in numbers.
  EXPECT_EQ(s->commands[3].whole, 639000000000000000) << "a tick count keeps every digit";
}

// Runs frames headless for the runner, as the app does.
class HeadlessFrames : public FrameDriver {
 public:
  // Keeps a reference only, so the host must outlive this driver.
  explicit HeadlessFrames(GameHost& h) : host(h) {}
  void Begin() override { host.Begin(); }
  // Steps the game by a fixed 1/60 s without waiting for real time, so 60 frames are one second of
  // play however fast the machine is. It never asks the runner to stop early: the result is true
  // for any count, 0 included.
  bool RunFrames(long count) override {
    for (long i = 0; i < count; ++i) {
      host.Frame(1.0f / 60.0f);
      // Comes after the frame, so input set before the call is still untouched when host.Frame
      // first runs.
      host.GetScene().input.BeginFrame();
    }
    return true;
  }
  GameHost& host;
};

// What a script run inside the test process gave back: the runner's exit code and the two streams
// it wrote to, in place of the process's own.
struct RunResult {
  int code;
  std::string out;
  std::string err;
};

// Plays a script from parsing to exit code without starting a process. The text must parse,
// because the scenario is used right after the check; lines that do not parse are tested through
// the binary instead. Messages name the file as s.txt, which the tests below look for.
RunResult RunScript(const std::string& text) {
  std::string error;
  auto scenario = Scenario::Parse("s.txt", text, error);
  EXPECT_TRUE(scenario.has_value()) << error;
  // Options that keep one test from depending on another or on the machine: the profile is not a
  // folder on disk, so each call begins with a new host and whatever its own script sets.
  HostOptions o;
  o.memoryProfile = true;
  o.repeatable = true;
  o.silent = true;
  // The host is built first and so destroyed last, as both the driver and the runner hold on to
  // it.
  GameHost host(o);
  HeadlessFrames frames(host);
  std::ostringstream out;
  std::ostringstream err;
  ScenarioRunner runner(*scenario, host, frames, out, err);
  const int code = runner.Run();
  return {code, out.str(), err.str()};
}

TEST(ScenarioRun, StartPlayAndDumpShowAStartedRun) {
  // The script sets no preference itself, so the Gems and FirstTimeLaunch values found in the dump
  // were written by the game.
  const RunResult r = RunScript("start\nwait 1\npress GameManager.StartGame\nexpect state.playing == true\ndump state\ndump prefs\n");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("\"playing\":true"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"Gems\":10"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"FirstTimeLaunch\":2"), std::string::npos) << r.out;
}

TEST(ScenarioRun, ProfileKeysSetBeforeStartAreWhatTheSceneReads) {
  // The three expectations cover a whole number, a value stored as a string by sets and compared
  // with 123, and a key never written, which reads as 0.
  const RunResult r = RunScript("profile set Shields 3\nprofile sets LastWheel 123\nstart\nexpect prefs.Shields == 3\n"
                          "expect prefs.LastWheel == 123\nexpect prefs.NeverWritten == 0\n");
  EXPECT_EQ(r.code, 0) << r.err;
}

TEST(ScenarioRun, AFailedExpectExitsOneAndSaysWhatItSaw) {
  // Nothing presses StartGame, so playing is still false and the second line is bound to fail.
  const RunResult r = RunScript("start\nexpect state.playing == true\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("s.txt:2: expect state.playing == true failed: saw false"), std::string::npos) << r.err;
}

TEST(ScenarioRun, PressingAnOperationNoActiveButtonBindsExitsTwo) {
  // Exit 2 rather than 1: a press that finds no button means the script cannot go on, while a
  // failed expect means the game was not as expected.
  const RunResult r = RunScript("start\npress GameManager.Pause\n");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("s.txt:2: press GameManager.Pause: expected an active button bound to"), std::string::npos)
      << r.err;
}

// An argument is part of the name: only the button bound with that very argument is pressed.
TEST(ScenarioRun, PressMatchesAnOperationWithItsArgumentExactly) {
  const RunResult wrong = RunScript("start\nwait 1\npress GameManager.BringShop(Hat2)\n");
  EXPECT_EQ(wrong.code, 2);
  EXPECT_NE(wrong.err.find("press GameManager.BringShop(Hat2): expected an active button bound to"), std::string::npos)
      << wrong.err;
  // The same operation without the argument does find its button, which shows that the argument
  // alone made the first script fail.
  const RunResult right = RunScript("start\nwait 1\npress GameManager.BringShop\nwait 1\nexpect state.menus has shop\n");
  EXPECT_EQ(right.code, 0) << right.err;
}

TEST(ScenarioRun, AListIsReadByIndexUpToItsEnd) {
  // Indexes start at 0, so hats.2 is the third hat; the next script asks for hats.3 and runs past
  // the end.
  EXPECT_EQ(RunScript("start\nexpect state.hats.2 == 0\nexpect state.glasses.3 == 0\n").code, 0);
  // A missing list item is an error with exit 2. It does not read as 0 the way an unwritten
  // preference does, or this line would pass.
  const RunResult past = RunScript("start\nexpect state.hats.3 == 0\n");
  EXPECT_EQ(past.code, 2);
  EXPECT_NE(past.err.find("expect: no value at state.hats.3"), std::string::npos) << past.err;
}

TEST(ScenarioRun, MenusAreListedByTheirFieldNames) {
  // Half a second with nothing pressed, so the menu listed is the one the game opens by itself.
  const RunResult r = RunScript("start\nwait 0.5\nexpect state.menus has mainMenu\n");
  EXPECT_EQ(r.code, 0) << r.err;
}

// The advert and store services exist before the scene: setting them up does not start it.
TEST(ScenarioRun, AdsAndStoreLinesBeforeStartLeaveTheSceneUnstarted) {
  // The order is the point of this script: the ads and store lines, then a profile line, and only
  // then start.
  const RunResult r = RunScript("ads unready rewardedVideo\nads result skipped\nstore result fail\n"
                                "profile set Shields 2\nstart\nexpect prefs.Shields == 2\n");
  EXPECT_EQ(r.code, 0) << r.err;
}

// Stored as written: atoi once turned 1e30 into 1, and the dump rounded to six digits.
TEST(ScenarioRun, ProfileValuesAreStoredAndDumpedExactly) {
  // The two whole numbers are the ends of the int range. They have ten digits, so a dump rounded
  // to six would show.
  const RunResult r = RunScript("profile set Probe 2147483647\nprofile set Low -2147483648\nprofile setf Tenth 0.1\n"
                                "start\ndump prefs\n");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("\"Probe\":2147483647"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"Low\":-2147483648"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"Tenth\":0.1"), std::string::npos) << r.out;
}

TEST(ScenarioRun, AClockAdvancePastTheLastYearIsRefusedWithItsLine) {
  // Both lines are within the ranges the parser allows, so the refusal comes while running: the
  // clock stands at the last tick it can hold, and one more second would pass it.
  const RunResult r = RunScript("clock set 3155378975999999999\nclock advance 1\n");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("s.txt:2: clock advance would take the clock outside the years 1 to 9999"), std::string::npos)
      << r.err;
}

// One well-formed line for every row of the language: each row's check lets it through and
// its action carries it out.
// Two launches on one profile: a purchase left for approval in the first is approved and granted
// in the second; one delivered and killed before its confirmation comes again and is granted once.
TEST(ScenarioRun, StorePurchasesCarryOverToTheNextLaunch) {
  // The real binary is needed here, because the purchase has to survive the end of a process.
  GameRun game("scenario-store");
  if (!game.Found()) GTEST_SKIP() << "the updraft binary was not found (looked in " << game.Looked() << ")";
  // Taken once and given to both launches: this shared folder is how the second finds what the
  // first left.
  const std::string profile = game.Scratch().Fresh("p").string();
  // The steps before the purchase bring up the menu that offers it, since press works only on an
  // active button. The pending result is set before the purchase it is meant for. The last line
  // shows the state to be carried over: one purchase pending, a note on screen, and no coins
  // granted yet.
  const std::string buy =
      "profile set FirstTimeLaunch 2\nstart\nwait 1\npress GameManager.StartGame\nwait 2.6\nkey Space\nframes 2\n"
      "press UpgradesShopManager.BuyShieldFromOutOfShieldsMenu\nframes 1\n"
      "store result pending\npress Purchaser.Buy7500CoinsFromOurOfCoins\nframes 3\n"
      "expect state.menus has pendingNote\nexpect state.store.pending == 1\nexpect prefs.Coins == 0\n";
  const GameRun::Result first = game.Run({"--headless", "--profile", profile, "--script", game.Write("1.txt", buy)});
  // Stops the test here, since the second launch proves nothing unless the first left a purchase
  // pending.
  ASSERT_EQ(first.code, 0) << first.err << first.out;

  // The pending purchase is checked before anything else, which shows that it came from disk.
  // Completing it grants 7500 coins and leaves nothing unconfirmed and one entry in the ledger.
  // The redelivery must then leave the coins at 7500; a second grant would make them 15000.
  const std::string later =
      "start\nwait 0.5\nexpect state.store.pending == 1\nstore complete\nframes 3\n"
      "expect prefs.Coins == 7500\nexpect prefs.SSS == 1\nexpect state.store.pending == 0\n"
      "expect state.store.unconfirmed == 0\nexpect state.store.ledger == 1\n"
      "store redeliver\nframes 3\nexpect prefs.Coins == 7500\n";
  const GameRun::Result second = game.Run({"--headless", "--profile", profile, "--script", game.Write("2.txt", later)});
  EXPECT_EQ(second.code, 0) << second.err << second.out;
}

// A damaged book of the store's is moved aside, and the game plays on.
TEST(ScenarioRun, ADamagedStoreBookIsSetAsideAndTheGameStarts) {
  GameRun game("scenario-store-book");
  if (!game.Found()) GTEST_SKIP() << "the updraft binary was not found (looked in " << game.Looked() << ")";
  // Fresh comes before the Write into p/ below, because opening a file for writing does not create
  // its folder.
  const std::string profile = game.Scratch().Fresh("p").string();
  // The last line is the damaged one, as the message expected below quotes it.
  game.Write("p/scripted_store.txt", "updraft store book 1\nnext 2\ndelivered x y z\n");
  // Nothing unconfirmed may be left after the start, so the damaged delivery must not be counted
  // as a real one.
  const GameRun::Result r =
      game.Run({"--headless", "--profile", profile, "--script", game.Write("s.txt", "start\nwait 0.5\nexpect state.store.unconfirmed == 0\n")});
  EXPECT_EQ(r.code, 0) << r.err;
  // The match stops at "moved it to", which leaves the new name of the file open.
  EXPECT_NE(r.err.find("scripted_store.txt is damaged (a line reads 'delivered x y z'); moved it to"), std::string::npos)
      << r.err;
}

// Compares the verbs used by the script with the full table and then runs it, so a verb added to
// ScenarioVerbs fails here until the script has a line for it.
TEST(ScenarioRun, EveryVerbRunsAWellFormedLine) {
  // The order matters: profile, clock, ads and store lines stand before start, and the touch, key
  // and tilt lines come once playing is confirmed. The clock is set before it is moved, so that
  // going back 60 seconds starts from a known time.
  const char* script =
      "profile set Shields 1\nprofile setf CurrentXp 1.5\nprofile sets Name x\nclock set 639000000000000000\n"
      "clock advance -60\nads ready rewardedVideo\nads unready rewardedVideo\nads result finished\n"
      "store result ok\nstore complete\nstore redeliver\nstart\nwait 0.5\npress GameManager.StartGame\nexpect state.playing == true\nframes 2\n"
      "tap 0.5 0.05\ndrag 0.5 0.4 0.9 0.4 0.1\nkey Space\nhold Left 0.1\ntilt -1\nfocus lost\nfocus gained\n"
      "dump prefs\ndump state\n";
  std::string error;
  // Parsed here only to collect the verbs; RunScript below parses the text again for the run
  // itself.
  const auto parsed = Scenario::Parse("all.txt", script, error);
  ASSERT_TRUE(parsed.has_value()) << error;
  std::set<std::string_view> used;
  // A set, because several lines share a verb, such as the three profile lines, and each verb
  // needs to be seen just once.
  for (const ScenarioCommand& c : parsed->commands) used.insert(c.verb->name);
  // Checked without stopping, so that every verb left out is named in one run.
  for (const ScenarioVerb& v : ScenarioVerbs::All()) EXPECT_TRUE(used.count(v.name)) << v.name << " is not tried";
  const RunResult r = RunScript(script);
  EXPECT_EQ(r.code, 0) << r.err;
}

}  // namespace
}  // namespace updraft
