/*
 * Checks how the course decides what to lay next, from the split of a draw into difficulty bands,
 * through the pattern tables and their groups, to the sequence the spawner produces. The choosing
 * tests set the spawner's shares and countdowns, then call it step by step; one call handles one
 * row, and patternSizeCounter tells whether the next call begins a new pattern. Random picks are
 * tested by rules that hold for any draw, or by counts with a wide margin.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "course/pattern_tables.hpp"
#include "course/patterns.hpp"
#include "course_fixture.hpp"

namespace updraft {
namespace {

// --- difficulty bands ----------------------------------------------------------------------------

struct BandCase {
  // A draw runs from 0 to 100, both included, which makes 101 equally wide steps; the shares are
  // floats and may add up to more than 100.
  int draw;
  float medium;
  float hard;
  Difficulty band;
};

class CourseDifficulty : public testing::TestWithParam<BandCase> {};

TEST_P(CourseDifficulty, SplitTheDrawByTheShares) {
  const BandCase& c = GetParam();
  EXPECT_EQ(DifficultyFor(c.draw, c.medium, c.hard), c.band)
      << "draw " << c.draw << ", medium " << c.medium << ", hard " << c.hard;
}

// Hard takes the lowest draws, medium the next and low the rest. With medium 60 and hard 10, draws
// 0 to 9 are hard, 10 to 69 medium and 70 to 100 low. Each limit belongs to the band above it, so
// with both shares at 0 even a draw of 0 is low, while a medium share of 0.5 is enough to claim
// it.
INSTANTIATE_TEST_SUITE_P(Shares, CourseDifficulty,
                         testing::Values(BandCase{0, 0, 0, Difficulty::Low},  // a fresh run is all low
                                         BandCase{100, 0, 0, Difficulty::Low}, BandCase{5, 60, 10, Difficulty::Hard},
                                         BandCase{9, 60, 10, Difficulty::Hard},
                                         BandCase{10, 60, 10, Difficulty::Medium},
                                         BandCase{69, 60, 10, Difficulty::Medium},
                                         BandCase{70, 60, 10, Difficulty::Low}, BandCase{100, 60, 10, Difficulty::Low},
                                         BandCase{100, 95, 10, Difficulty::Medium},  // over 100: no low
                                         BandCase{100, 0, 101, Difficulty::Hard},    // hard alone over 100
                                         BandCase{0, 0.5f, 0, Difficulty::Medium}));

// --- the tables ----------------------------------------------------------------------------------

TEST(CoursePatternTables, EveryPatternIsFramedByGaps) {
  using namespace patterns;
  for (const Pattern& p :
       {u1,   u2,   lo1,   lo2,   lco1,  lco2, co1,  co2,   bso1,  bso2,  mlo1, mlo2, mlco1, mlco2, mlco3,
        mco1, mco2, mbso1, mbso2, mbso3, hlo1, hlo2, hlco1, hlco2, hlco3, hco1, hco2, hbso1, hbso2}) {
    ASSERT_GE(p.Length(), 3) << p.name;
    EXPECT_EQ(p.rows.front(), "~3") << p.name;
    EXPECT_EQ(p.rows.back(), "~2") << p.name;
    // Between the two gaps a row has five characters. The shortest patterns, of length 3, have a
    // single such row.
    for (std::size_t i = 1; i + 1 < p.rows.size(); ++i) EXPECT_EQ(p.rows[i].size(), 5u) << p.name << " row " << i;
  }
  // Kept out of the loop because it closes with two gaps, "~2" and then "~3", where the others end
  // on "~2".
  EXPECT_EQ(test.Length(), 14);
  EXPECT_EQ(test.rows[12], "~2");
  EXPECT_EQ(test.rows[13], "~3");
}

class CourseGroups : public CourseFixture {
 protected:
  // Puts names and lengths into one string, so a single comparison catches a missing pattern, a
  // wrong order and a lost row.
  static std::string Names(const std::vector<Pattern>& group) {
    std::string out;
    for (const Pattern& p : group) out += std::string(p.name) + "(" + std::to_string(p.Length()) + ") ";
    return out;
  }
};

// The second argument of Group is the obstacle type, 0 to 3, in the same order for each
// difficulty: lo, lco, co, bso, with m or h in front for the harder bands.
TEST_F(CourseGroups, AreAssembledInOrderAtStart) {
  EXPECT_EQ(Names(spawn->upgradesOnlyPatterns), "u1(3) u2(3) ");
  EXPECT_EQ(Names(spawn->Group(Difficulty::Low, 0)), "lo1(5) lo2(5) ");
  EXPECT_EQ(Names(spawn->Group(Difficulty::Low, 1)), "lco1(5) lco2(5) ");
  EXPECT_EQ(Names(spawn->Group(Difficulty::Low, 2)), "co1(5) co2(7) ");
  EXPECT_EQ(Names(spawn->Group(Difficulty::Low, 3)), "bso1(5) bso2(5) ");
  EXPECT_EQ(Names(spawn->Group(Difficulty::Medium, 0)), "mlo1(18) mlo2(7) ");
  EXPECT_EQ(Names(spawn->Group(Difficulty::Medium, 1)), "mlco1(15) mlco2(13) mlco3(12) ");
  EXPECT_EQ(Names(spawn->Group(Difficulty::Medium, 2)), "mco1(9) mco2(13) ");
  EXPECT_EQ(Names(spawn->Group(Difficulty::Medium, 3)), "mbso1(13) mbso2(7) mbso3(9) ");
  EXPECT_EQ(Names(spawn->Group(Difficulty::Hard, 0)), "hlo1(15) hlo2(20) ");
  EXPECT_EQ(Names(spawn->Group(Difficulty::Hard, 1)), "hlco1(32) hlco2(27) hlco3(15) ");
  EXPECT_EQ(Names(spawn->Group(Difficulty::Hard, 2)), "hco1(15) hco2(20) ");
  EXPECT_EQ(Names(spawn->Group(Difficulty::Hard, 3)), "hbso1(15) hbso2(13) ");
}

// --- choosing ------------------------------------------------------------------------------------

class CourseChoosing : public CourseFixture {
 protected:
  // Steps until `count` new patterns have begun; returns their names in order.
  std::vector<std::string> NewPatterns(int count) {
    std::vector<std::string> names;
    while (static_cast<int>(names.size()) < count) {
      // Read before the call, because the call itself moves the counter on. Zero means the coming
      // step picks a new pattern; otherwise it goes on with the current one. The helper returns
      // right after the last pattern's first step, so that pattern is still unfinished.
      const bool fresh = spawn->patternSizeCounter == 0;
      spawn->ChooseRandomPattern();
      if (!fresh) continue;
      names.emplace_back(spawn->ChoosenPattern.name);
      if (names.back()[0] != 'u') types.push_back(spawn->patternType);  // power-up rows have no type
    }
    return names;
  }
  static bool StartsWith(const std::string& name, std::string_view prefix) { return name.rfind(prefix, 0) == 0; }
  std::vector<int> types;
};

TEST_F(CourseChoosing, PowerUpRowsAlternateStartingWithTheSecond) {
  // A share of 101 lies above any draw up to 100, and with no countdown each new pattern is then a
  // power-up row.
  spawn->upgradesPercent = 101;
  spawn->timeBeforeNextUpgrade = 0;
  spawn->saveTimeBeforeNextUpgrade = 0;
  EXPECT_EQ(NewPatterns(5), (std::vector<std::string>{"u2", "u1", "u2", "u1", "u2"}));
}

TEST_F(CourseChoosing, PowerUpRowsWaitForTheCountdown) {
  spawn->upgradesPercent = 101;
  // The first value is the running count, the second what it is set back to after a power-up row.
  spawn->timeBeforeNextUpgrade = 2;
  spawn->saveTimeBeforeNextUpgrade = 2;
  const auto names = NewPatterns(7);
  // Two obstacle patterns count down to zero; then a power-up row, which restarts the count.
  for (std::size_t i : {0u, 1u, 3u, 4u, 6u}) EXPECT_FALSE(StartsWith(names[i], "u")) << i << " " << names[i];
  EXPECT_EQ(names[2], "u2");
  EXPECT_EQ(names[5], "u1");
}

TEST_F(CourseChoosing, AFreshRunLaysOnlyLowPatternsAndNeverTheSameTypeTwice) {
  const auto names = NewPatterns(200);
  for (const std::string& n : names) {
    const bool low = StartsWith(n, "lo") || StartsWith(n, "lco") || StartsWith(n, "co") || StartsWith(n, "bso");
    EXPECT_TRUE(low || StartsWith(n, "u")) << n;
  }
  // Type 0 counts as the previous type before anything is laid, so the rule against repeats
  // already binds the first pick.
  EXPECT_NE(types.front(), 0) << "the first pattern follows type 0";
  // Power-up rows are left out of types, so two obstacle patterns with such a row between them
  // must differ as well.
  for (std::size_t i = 1; i < types.size(); ++i) EXPECT_NE(types[i], types[i - 1]) << "obstacle pattern " << i;
}

TEST_F(CourseChoosing, AHardShareOverAHundredLaysOnlyHardPatterns) {
  spawn->upgradesPercent = 0;
  spawn->harderObstaclesPercent = 101;
  // Deliberately huge: hard is decided first, so a medium share of 200 must not take a single draw
  // from it.
  spawn->mediumObstaclesPercent = 200;
  for (const std::string& n : NewPatterns(100)) EXPECT_TRUE(StartsWith(n, "h")) << n;
}

TEST_F(CourseChoosing, MediumAndHardSharesMixTheBands) {
  // No power-up rows here, since the loop below would count them as low.
  spawn->upgradesPercent = 0;
  spawn->mediumObstaclesPercent = 60;
  spawn->harderObstaclesPercent = 10;
  int low = 0, medium = 0, hard = 0;
  for (const std::string& n : NewPatterns(600)) {
    if (StartsWith(n, "h"))
      ++hard;
    else if (StartsWith(n, "m"))
      ++medium;
    else
      ++low;
  }
  // About 10 %, 60 % and 30 % of the 101 draws.
  EXPECT_NEAR(hard, 60, 30);
  // 60 of 101 draws give 600 * 60 / 101 = 356. Low has the 31 draws from 70 to 100, so 600 * 31 /
  // 101 = 184.
  EXPECT_NEAR(medium, 356, 50);
  EXPECT_NEAR(low, 184, 50);
}

TEST_F(CourseChoosing, ThePatternKeepsItsLookForAllItsRows) {
  spawn->upgradesPercent = 0;
  // Leaves the spawner just inside its first pattern, with side and coins already chosen; the loop
  // then walks the remaining steps until the counter is back at 0.
  NewPatterns(1);
  const bool flip = spawn->flipSide;
  const int coins = spawn->showCoins;
  while (spawn->patternSizeCounter != 0) {
    spawn->ChooseRandomPattern();
    EXPECT_EQ(spawn->flipSide, flip);
    EXPECT_EQ(spawn->showCoins, coins);
  }
}

TEST_F(CourseChoosing, TheSinglePatternPathRepeatsTest) {
  const float y = SpawnerY();
  // One call per row of the 14, though a gap row moves the spawner by several steps: 19 steps of
  // 0.75 make 14.25 units.
  for (int i = 0; i < 14; ++i) spawn->SamePattern();
  EXPECT_EQ(spawn->patternSizeCounter, 14);
  // "~3", eleven rows, "~2", "~3": 3 + 11 + 2 + 3 steps.
  EXPECT_NEAR(SpawnerY() - y, 19 * 0.75f, 1e-4f);
  // The counter rests at 14 after the last row. The fifteenth call takes it back to 0, and the
  // sixteenth begins the same pattern again.
  spawn->SamePattern();
  EXPECT_EQ(spawn->patternSizeCounter, 0);
  spawn->SamePattern();
  EXPECT_EQ(spawn->patternSizeCounter, 1);
}

}  // namespace
}  // namespace updraft
