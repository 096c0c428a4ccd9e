/*
 * Brings a run into one named situation after another and checks whether the pause button is on
 * screen. A row of the table gives the stored shields and head starts, a fixture method that
 * reaches the situation, the seconds to play on afterwards and the expected answer. The test body
 * applies these in that order, then compares the button with the table and with PauseButtonShows.
 * Both comparisons are needed: a rule and a button that were wrong in the same way would still
 * agree with each other.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game_flow/pause_button_rule.hpp"
#include "power_ups/power_up_world.hpp"

namespace updraft {
namespace {

constexpr float kBoostStrong = 7.0f;  // at upgrade level 0
// Together with the strong part a boost holds the button for 7 + 1.78423 + 2 = 10.78423 s.
// BoostGrace looks at 9.5 s, after the wind-down has ended at about 8.78 s, and BoostOver at about
// 10.98 s.
constexpr float kBoostTail = 1.78423f + 2.0f;  // wind-down, then grace
constexpr float kLevelChange = 2.0f;  // the wipe, the reveal and the second of protection

// Declared ahead because the two types need each other: Situation points to methods of the
// fixture, and the fixture takes Situation as its parameter.
class PauseButtonTable;

struct Situation {
  const char* name;
  int shields;
  int headStarts;
  void (PauseButtonTable::*reach)();
  float then;  // seconds of play after reaching it
  bool shows;
};

// GoogleTest finds this by argument lookup and prints the name in failures in place of the
// struct's raw bytes.
void PrintTo(const Situation& s, std::ostream* out) { *out << s.name; }

// A run brought into one situation; the pause button must then show or not, and agree with
// what its rule reads from the scene at that moment.
class PauseButtonTable : public PowerUpWorld, public ::testing::WithParamInterface<Situation> {
 public:
  // Gives rows that need no action something to call, so the test never has to check reach for
  // null.
  void Nothing() {}
  void BreakAShield() {
    AskForShield();
    Gm().BreakTheShield();
  }
  void Boost() { Take(Spawn().boost); }
  void Magnet() { Take(Spawn().magnet); }
  void CoinBomb() { Take(Spawn().coinBomb); }
  void HitWall() { Player().HitWall(); }
  void HitWallInABoostsWindDown() {
    Boost();
    // The wall is hit 7.1 s into the boost. The row then waits 2.1 s, which ends the warning at
    // 9.2 s with the boost still holding the button.
    world.Step(kBoostStrong + 0.1f);
    HitWall();
  }
  void Pause() {
    ASSERT_TRUE(world.Press("GameManager.Pause"));
    world.Step(0.45f);  // past the close guard
  }
  void PauseAndResume() {
    Pause();
    ASSERT_TRUE(world.Press("GameManager.ContinueAfterPaused"));
  }
  void CloseOutOfShields() {
    AskForShield();
    world.Step(0.45f);
    ASSERT_TRUE(world.Press("GameManager.CloseOutOfShieldsMenu"));
  }
  void Die() { Gm().Dead(); }
  void TakePortal() {
    Spawn().portalPurple->SetActive(false);
    Take(Spawn().portalPurple);
  }
  void MagnetThenPortal() {
    Magnet();
    TakePortal();
  }
};

TEST_P(PauseButtonTable, ShowsOnlyWhenNothingHoldsIt) {
  const Situation& s = GetParam();
  // Stored before the run starts: with no shields AskForShield leads to the out-of-shields menu,
  // and one head start is enough to bring up the offer.
  world.Prefs().SetInt(keys::Shields, s.shields);
  world.Prefs().SetInt(keys::HeadStarts, s.headStarts);
  StartRun();
  (this->*s.reach)();
  // An ASSERT inside a reach method leaves only that method, so its failure must be picked up here
  // before a half-reached situation is judged.
  ASSERT_FALSE(HasFatalFailure());
  world.Step(s.then);
  EXPECT_EQ(PauseShowing(), s.shows);
  EXPECT_EQ(PauseButtonShows(Gm().PauseButtonView()), PauseShowing()) << "the button is out of step with its rule";
}

using T = PauseButtonTable;
const Situation kSituations[] = {
    {"RunUnderWay", 0, 0, &T::Nothing, 0, true},
    {"ShieldUp", 1, 0, &T::AskForShield, 0, false},
    {"ShieldCoolingAfterABreak", 1, 0, &T::BreakAShield, 2.0f, false},
    {"ShieldCooledDown", 1, 0, &T::BreakAShield, 5.2f, true},
    {"Boost", 0, 0, &T::Boost, 1.0f, false},
    {"BoostGrace", 0, 0, &T::Boost, kBoostStrong + 2.5f, false},
    {"BoostOver", 0, 0, &T::Boost, kBoostStrong + kBoostTail + 0.2f, true},
    {"Magnet", 0, 0, &T::Magnet, 0, false},
    {"CoinBomb", 0, 0, &T::CoinBomb, 0, false},
    {"WallWarning", 0, 0, &T::HitWall, 0.1f, false},
    {"WallWarningOver", 0, 0, &T::HitWall, 2.1f, true},
    // The warning ending used to give the button back while the boost's grace still held it.
    {"WallWarningOverInABoostsWindDown", 0, 0, &T::HitWallInABoostsWindDown, 2.1f, false},
    {"Paused", 0, 0, &T::Pause, 0, false},
    {"ResumeCountdown", 0, 0, &T::PauseAndResume, 1.0f, true},
    {"ResumeCountdownFaded", 0, 0, &T::PauseAndResume, 3.5f, true},
    {"HeadStartOffer", 0, 1, &T::Nothing, 0, false},
    {"OutOfShieldsMenu", 0, 0, &T::AskForShield, 0, false},
    {"OutOfShieldsCountdown", 0, 0, &T::CloseOutOfShields, 1.0f, false},
    {"Dying", 0, 0, &T::Die, 0.5f, false},
    {"DeathMenu", 0, 0, &T::Die, 2.5f, false},
    {"LevelChangeReveal", 0, 0, &T::TakePortal, 0.8f, false},
    {"AfterALevelChange", 0, 0, &T::TakePortal, kLevelChange, true},
    {"MagnetCarriedThroughALevelChange", 0, 0, &T::MagnetThenPortal, kLevelChange, false},
};

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Situations, PauseButtonTable, ::testing::ValuesIn(kSituations),
                         [](const ::testing::TestParamInfo<Situation>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace updraft
