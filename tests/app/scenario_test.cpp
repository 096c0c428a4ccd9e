#include <gtest/gtest.h>

#include <sstream>

#include "app/game_host.hpp"
#include "app/scenario.hpp"
#include "app/scenario_runner.hpp"
#include "platform/services/pref_store.hpp"

namespace updraft {
namespace {

struct BadLine {
  const char* text;
  const char* expected;  // a fragment of the message
};

class ScenarioParse : public testing::TestWithParam<BadLine> {};

TEST_P(ScenarioParse, AMalformedLineNamesTheFileTheLineAndWhatWasExpected) {
  std::string error;
  const auto s = Scenario::Parse("run.txt", std::string("start\n# comment\n\n") + GetParam().text + "\n", error);
  EXPECT_FALSE(s.has_value());
  EXPECT_NE(error.find("run.txt:4: expected"), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Lines, ScenarioParse,
                         testing::Values(BadLine{"wait", "one number"}, BadLine{"wait -1", "not negative"},
                                         BadLine{"frames x", "one number"}, BadLine{"tap 0.5", "tap X Y"},
                                         BadLine{"drag 0 0 1 1", "drag X1 Y1 X2 Y2 SECONDS"},
                                         BadLine{"key NotAKey", "known key"}, BadLine{"focus away", "focus lost"},
                                         BadLine{"ads result maybe", "ads result"},
                                         BadLine{"expect state.playing ~ true", "one of"},
                                         BadLine{"expect coins == 1", "prefs. or state."},
                                         BadLine{"profile set Coins lots", "a number"}, BadLine{"jump", "a command"}));

TEST(ScenarioParse, AWellFormedScriptKeepsEveryCommandWithItsLine) {
  std::string error;
  const auto s = Scenario::Parse("ok.txt", "profile set Coins 5\nstart\n\ntap 0.5 0.5\nexpect prefs.Coins == 5\n", error);
  ASSERT_TRUE(s.has_value()) << error;
  ASSERT_EQ(s->commands.size(), 4u);
  EXPECT_EQ(s->commands[2].line, 4);
  EXPECT_EQ(s->commands[2].coords.size(), 2u);
}

// Runs frames headless for the runner, as the app does.
class HeadlessFrames : public FrameDriver {
 public:
  explicit HeadlessFrames(GameHost& h) : host(h) {}
  void Begin() override { host.Begin(); }
  bool RunFrames(long count) override {
    for (long i = 0; i < count; ++i) {
      host.Frame(1.0f / 60.0f);
      host.GetScene().input.BeginFrame();
    }
    return true;
  }
  GameHost& host;
};

struct RunResult {
  int code;
  std::string out;
  std::string err;
};

RunResult RunScript(const std::string& text) {
  std::string error;
  auto scenario = Scenario::Parse("s.txt", text, error);
  EXPECT_TRUE(scenario.has_value()) << error;
  HostOptions o;
  o.memoryProfile = true;
  o.repeatable = true;
  o.silent = true;
  GameHost host(o);
  HeadlessFrames frames(host);
  std::ostringstream out;
  std::ostringstream err;
  ScenarioRunner runner(*scenario, host, frames, out, err);
  const int code = runner.Run();
  return {code, out.str(), err.str()};
}

TEST(ScenarioRun, StartPlayAndDumpShowAStartedRun) {
  const RunResult r = RunScript("start\nwait 1\npress GameManager.StartGame\nexpect state.playing == true\ndump state\ndump prefs\n");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("\"playing\":true"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"Gems\":10"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"FirstTimeLaunch\":2"), std::string::npos) << r.out;
}

TEST(ScenarioRun, ProfileKeysSetBeforeStartAreWhatTheSceneReads) {
  const RunResult r = RunScript("profile set Shields 3\nprofile sets LastWheel 123\nstart\nexpect prefs.Shields == 3\n"
                          "expect prefs.LastWheel == 123\nexpect prefs.NeverWritten == 0\n");
  EXPECT_EQ(r.code, 0) << r.err;
}

TEST(ScenarioRun, AFailedExpectExitsOneAndSaysWhatItSaw) {
  const RunResult r = RunScript("start\nexpect state.playing == true\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("s.txt:2: expect state.playing == true failed: saw false"), std::string::npos) << r.err;
}

TEST(ScenarioRun, PressingAnOperationNoActiveButtonBindsExitsTwo) {
  const RunResult r = RunScript("start\npress GameManager.Pause\n");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("s.txt:2: press GameManager.Pause: expected an active button bound to"), std::string::npos)
      << r.err;
}

TEST(ScenarioRun, MenusAreListedByTheirFieldNames) {
  const RunResult r = RunScript("start\nwait 0.5\nexpect state.menus has mainMenu\n");
  EXPECT_EQ(r.code, 0) << r.err;
}

}  // namespace
}  // namespace updraft
