/*
 * Checks what the spawner makes of a pattern's rows, one character per lane: which pool supplies
 * the object, where it stands, how far the spawner climbs, and what clearing puts back. Most tests
 * go through LayRow or LayWhole, which zero the row counter and set the mirroring and showCoins
 * before they call NewSpawn. Results are then read from the active objects and the spawner's
 * height. Laid objects stay out until DestroyObjectsOnScreen, so a test that lays repeatedly
 * either clears between passes or counts the earlier objects too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "course_fixture.hpp"

namespace updraft {
namespace {

constexpr float kEps = 1e-4f;

using CourseLayRows = CourseFixture;

// --- where each cell goes ------------------------------------------------------------------------

struct PlaceCase {
  const char* row;
  bool flip;
  // A pointer to member, because the table is built before any spawner exists. The test binds it
  // to its own spawner with ->*.
  CoursePool SpawnSystem::*pool;
  float x;
  float rotation;
};

class CourseLayCell : public CourseFixture, public testing::WithParamInterface<PlaceCase> {};

TEST_P(CourseLayCell, PutsTheObjectAtItsLane) {
  const PlaceCase& c = GetParam();
  // Read before laying: the object belongs at the height the spawner had when the row began, and
  // LayRow leaves the spawner one step higher.
  const float y = SpawnerY();
  LayRow(c.row, c.flip);
  const auto out = Out(spawn->*c.pool);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NEAR(out[0].x, c.x, kEps);
  EXPECT_NEAR(out[0].y, y, kEps);
  EXPECT_NEAR(out[0].rotation, c.rotation, kEps);
  // Counts all six pools and the four pickups, so a cell that also laid something of another kind
  // fails here even though its own pool looks right.
  EXPECT_EQ(ActiveCount(), 1);
}

// Lanes are 0.75 apart around the centre, so x is (lane - 2) * 0.75: a saw in lane 1 stands at
// -0.75. Mirroring negates x, which takes lane 3 from 0.75 to -0.75 and leaves lane 2 at 0.
// Rotated lasers do not use the lane's x: they sit at 0.904 on their side, and the sign of their
// 50 degree tilt follows that side.
INSTANTIATE_TEST_SUITE_P(Cells, CourseLayCell,
                         testing::Values(PlaceCase{"20000", false, &SpawnSystem::sawsPool, -1.5f, 0},
                                         PlaceCase{"02000", false, &SpawnSystem::sawsPool, -0.75f, 0},
                                         PlaceCase{"00002", false, &SpawnSystem::sawsPool, 1.5f, 0},
                                         PlaceCase{"20000", true, &SpawnSystem::sawsPool, 1.5f, 0},
                                         PlaceCase{"00020", true, &SpawnSystem::sawsPool, -0.75f, 0},
                                         PlaceCase{"00100", false, &SpawnSystem::coinsPool, 0, 0},
                                         PlaceCase{"40000", false, &SpawnSystem::laserRotatedPool, -0.904f, -50},
                                         PlaceCase{"00004", false, &SpawnSystem::laserRotatedPool, 0.904f, 50},
                                         // mirrored: lane 0 leans in from the right wall, lane 4 from the left
                                         PlaceCase{"40000", true, &SpawnSystem::laserRotatedPool, 0.904f, 50},
                                         PlaceCase{"00004", true, &SpawnSystem::laserRotatedPool, -0.904f, -50},
                                         PlaceCase{"50000", false, &SpawnSystem::movingSawsPool, -1.5f, 0},
                                         PlaceCase{"00500", true, &SpawnSystem::movingSawsPool, 0, 0},
                                         PlaceCase{"06000", false, &SpawnSystem::movingSawSidesPool, -0.75f, 0},
                                         PlaceCase{"06000", true, &SpawnSystem::movingSawSidesPool, 0.75f, 0}));

// "3" is a fire on the lane's wall or a saw in the lane, half and half.
struct FireCase {
  const char* row;
  bool flip;
  // The fire's x is out at the wall, beyond the outermost lane, while the saw that may replace it
  // keeps the lane's own x. The two therefore need separate expectations.
  float fireX;
  float fireRotation;
  float sawX;
};

class CourseFireOrSaw : public CourseFixture, public testing::WithParamInterface<FireCase> {};

TEST_P(CourseFireOrSaw, StandsOnTheWallOfItsLane) {
  const FireCase& c = GetParam();
  int fires = 0;
  int saws = 0;
  // With even odds each kind should come up about 100 times in 200 passes, with a standard
  // deviation near 7. The floor of 60 below is more than five deviations away, so it catches a
  // lopsided choice without failing on ordinary luck.
  for (int i = 0; i < 200; ++i) {
    LayRow(c.row, c.flip);
    for (const Laid& f : Out(spawn->firesPool)) {
      EXPECT_NEAR(f.x, c.fireX, kEps);
      EXPECT_NEAR(f.rotation, c.fireRotation, kEps);
    }
    for (const Laid& s : Out(spawn->sawsPool)) EXPECT_NEAR(s.x, c.sawX, kEps);
    fires += static_cast<int>(Out(spawn->firesPool).size());
    saws += static_cast<int>(Out(spawn->sawsPool).size());
    ASSERT_EQ(ActiveCount(), 1) << "one object per cell";
    // Without this the object from the previous pass would still be active, and the one-object
    // check would fail on the second pass.
    spawn->DestroyObjectsOnScreen();
  }
  EXPECT_GT(fires, 60);
  EXPECT_GT(saws, 60);
}

INSTANTIATE_TEST_SUITE_P(Walls, CourseFireOrSaw,
                         testing::Values(FireCase{"30000", false, -2.13f, -54.178f, -1.5f},
                                         FireCase{"00003", false, 2.13f, 54.178f, 1.5f},
                                         FireCase{"30000", true, 2.13f, 54.178f, 1.5f},
                                         FireCase{"00003", true, -2.13f, -54.178f, -1.5f}));

// --- coin bands ----------------------------------------------------------------------------------

struct CoinCase {
  int showCoins;
  // The band edges scale with this value. At 30, showCoins 0 to 15 is A, 16 to 29 is B, exactly 30
  // is C, 31 to 59 is D, and 60 or more is E. At 50 the edge between A and B moves to 25 and D
  // runs up to 99.
  int coinsPercent;
  const char* shows;  // the coin characters that lay a coin
};

class CourseCoinBands : public CourseFixture, public testing::WithParamInterface<CoinCase> {};

TEST_P(CourseCoinBands, ShowOnlyTheirCoins) {
  const CoinCase& c = GetParam();
  spawn->coinsPercent = c.coinsPercent;
  std::string shown;
  // Characters are tried in this order and appended to the result as they show, so the expected
  // strings in the table must list theirs in the same order: "18!@", not "1!8@".
  for (char ch : std::string("189!@#")) {
    const std::string row = std::string(1, ch) + "0000";
    LayRow(row, false, c.showCoins);
    if (!Out(spawn->coinsPool).empty()) shown += ch;
    // Each character must be judged on an empty course. A coin left out from "1" would make all
    // the later characters seem to show one.
    spawn->DestroyObjectsOnScreen();
  }
  EXPECT_EQ(shown, c.shows) << "showCoins " << c.showCoins << ", coinsPercent " << c.coinsPercent;
}

INSTANTIATE_TEST_SUITE_P(Bands, CourseCoinBands,
                         testing::Values(CoinCase{0, 30, "1!#"},     // A
                                         CoinCase{15, 30, "1!#"},    // A: at most half
                                         CoinCase{16, 30, "18!@"},   // B: above half
                                         CoinCase{29, 30, "18!@"},   // B
                                         CoinCase{30, 30, ""},       // C: no coins at all
                                         CoinCase{31, 30, "9!@"},    // D
                                         CoinCase{59, 30, "9!@"},    // D
                                         CoinCase{60, 30, ""},       // E: no coins at all
                                         CoinCase{100, 30, ""},      // E
                                         CoinCase{25, 50, "1!#"},    // a boost or magnet widens A
                                         CoinCase{26, 50, "18!@"},   // and B
                                         CoinCase{99, 50, "9!@"}));  // and D

TEST_F(CourseLayRows, PatternsInBandsCAndECarryNoCoins) {
  // coinsPercent keeps its starting value here, and 30 falls in band C only while that value is
  // 30. Changing the default moves these cases into other bands.
  for (int showCoins : {30, 60, 85}) {
    for (const Pattern& p : {patterns::mlo2, patterns::mco1, patterns::hlco3, patterns::hbso1}) {
      LayWhole(p, false, showCoins);
      EXPECT_TRUE(Out(spawn->coinsPool).empty()) << p.name << " at " << showCoins;
      spawn->DestroyObjectsOnScreen();
    }
  }
}

// --- steps ---------------------------------------------------------------------------------------

TEST_F(CourseLayRows, GapRowsClimbWithoutLaying) {
  // Both climbs are measured from this one height: three steps of 0.75 give 2.25, and two more
  // bring the total to 3.75. timesEmpty is not a running total, since the second gap replaces 3
  // with 2.
  const float y = SpawnerY();
  LayRow("~3");
  EXPECT_NEAR(SpawnerY() - y, 2.25f, kEps);
  EXPECT_EQ(spawn->timesEmpty, 3);
  LayRow("~2");
  EXPECT_NEAR(SpawnerY() - y, 3.75f, kEps);
  EXPECT_EQ(spawn->timesEmpty, 2);
  EXPECT_EQ(ActiveCount(), 0);
}

// The counter counts rows, not steps: seven calls climb 7.5 units, which is ten steps of 0.75, so
// the pattern includes gap climbing. NewSpawn is called directly to watch the counter after each
// row, and because LayWhole stops after the last row and never reaches the resetting step.
TEST_F(CourseLayRows, Co2ClimbsTenStepsAndResetsOnTheStepAfter) {
  const float y = SpawnerY();
  spawn->patternSizeCounter = 0;
  for (int row = 1; row <= 7; ++row) {
    spawn->NewSpawn(patterns::co2);
    EXPECT_EQ(spawn->patternSizeCounter, row);
  }
  EXPECT_NEAR(SpawnerY() - y, 7.5f, kEps);
  EXPECT_EQ(Out(spawn->sawsPool).size(), 3u);
  EXPECT_EQ(Out(spawn->coinsPool).size(), 10u);  // band A: "!" and "1" in every row

  // The step after the last row only resets the counter: nothing laid, no climb.
  const int laid = ActiveCount();
  spawn->NewSpawn(patterns::co2);
  EXPECT_EQ(spawn->patternSizeCounter, 0);
  EXPECT_NEAR(SpawnerY() - y, 7.5f, kEps);
  EXPECT_EQ(ActiveCount(), laid);
}

// Out sorts from left to right, so the expected list is in order of x, not in the order the rows
// were laid. Exact comparison works because multiples of 0.75 this small have no rounding error in
// a float.
TEST_F(CourseLayRows, MirroredPatternSwapsTheLanes) {
  LayWhole(patterns::mlo2, true, 16);  // band B: "8", "1", "@" show
  std::vector<float> coins;
  for (const Laid& c : Out(spawn->coinsPool)) coins.push_back(c.x);
  // Normal lanes of the coins: "00008" 1.5, "00901" 1.5, "60@81" 0, 0.75, 1.5, "00@0#" 0, "00800" 0.
  EXPECT_EQ(coins, (std::vector<float>{-1.5f, -1.5f, -1.5f, -0.75f, 0, 0, 0}));
  // The "6" of "60@81" is in lane 0, normally at -1.5, so mirroring puts it at 1.5.
  const auto side = Out(spawn->movingSawSidesPool);
  ASSERT_EQ(side.size(), 1u);
  EXPECT_NEAR(side[0].x, 1.5f, kEps);
}

// --- rows of any shape ---------------------------------------------------------------------------

struct OddRow {
  const char* row;
  int laid;
  float climb;
};

class CourseOddRows : public CourseFixture, public testing::WithParamInterface<OddRow> {};

// Each row lives in a buffer of exactly its length, so reading past the end is caught.
TEST_P(CourseOddRows, LayOnlyWhatTheyHold) {
  const OddRow& c = GetParam();
  const std::size_t size = std::char_traits<char>::length(c.row);
  // The terminator is not copied, so code that scans for a zero byte instead of respecting the
  // view's size also runs off the block, where a memory checker can see it. An empty row still
  // gets one byte, but its view has length zero.
  std::unique_ptr<char[]> exact(new char[size ? size : 1]);
  std::copy(c.row, c.row + size, exact.get());
  const float y = SpawnerY();
  LayRow(std::string_view(exact.get(), size));
  EXPECT_EQ(ActiveCount(), c.laid) << '"' << c.row << '"';
  EXPECT_NEAR(SpawnerY() - y, c.climb, kEps) << '"' << c.row << '"';
}

// A gap needs "~" as the first character and a digit right after it: "~9" climbs 9 * 0.75 = 6.75,
// "~0" does not climb at all, and "0~0~0" is an ordinary row. In "~x222" the first two characters
// lay nothing and the saws fill lanes 2 to 4. The "\xff" literal is split because a hex escape
// would otherwise take in the "2" after it.
INSTANTIATE_TEST_SUITE_P(Shapes, CourseOddRows,
                         testing::Values(OddRow{"", 0, 0.75f},         // an empty row is an empty step
                                         OddRow{"2", 1, 0.75f},        // short rows lay their cells
                                         OddRow{"22", 2, 0.75f},       //
                                         OddRow{"2222222", 5, 0.75f},  // long rows lay five
                                         OddRow{"~", 0, 0.75f},        // "~" without a digit is no gap
                                         OddRow{"~x222", 3, 0.75f},    //
                                         OddRow{"~9", 0, 6.75f},       //
                                         OddRow{"~0", 0, 0.0f},        //
                                         OddRow{"~3222", 0, 2.25f},    // a gap reads two characters
                                         OddRow{"a2Z\xff"
                                                "2",
                                                2, 0.75f},  // unknown characters lay nothing
                                         OddRow{"0~0~0", 0, 0.75f}));

// --- pools ---------------------------------------------------------------------------------------

TEST_F(CourseLayRows, PoolsAreFilledAtStart) {
  EXPECT_EQ(spawn->coinsPool.Made(), 15u);
  EXPECT_EQ(spawn->sawsPool.Made(), 15u);
  EXPECT_EQ(spawn->firesPool.Made(), 15u);
  EXPECT_EQ(spawn->laserRotatedPool.Made(), 4u);
  EXPECT_EQ(spawn->movingSawsPool.Made(), 4u);
  EXPECT_EQ(spawn->movingSawSidesPool.Made(), 4u);
  EXPECT_EQ(spawn->coinsPool.Holder(), spawn->coinsParent);
  // Unlike the pooled kinds, each pickup is a single object made at the start and kept inactive
  // under spawns2 until it is shown.
  for (SceneObject* pickup : {spawn->boost, spawn->coinBomb, spawn->magnet, spawn->portalPurple}) {
    ASSERT_NE(pickup, nullptr);
    EXPECT_FALSE(pickup->ActiveSelf());
    EXPECT_EQ(pickup->Parent(), spawn->spawns2);
  }
}

// Four rows empty the queue without making anything new. The fifth finds it empty and makes one
// object, which goes straight out, so Queued stays 0. Clearing then returns five: the extra object
// joins the pool for good.
TEST_F(CourseLayRows, AnEmptiedPoolGrowsByOne) {
  for (int i = 0; i < 4; ++i) LayRow("00500");
  EXPECT_EQ(spawn->movingSawsPool.Queued(), 0u);
  EXPECT_EQ(spawn->movingSawsPool.Made(), 4u);
  LayRow("00500");
  EXPECT_EQ(spawn->movingSawsPool.Made(), 5u);
  EXPECT_EQ(spawn->movingSawsPool.Queued(), 0u);
  EXPECT_EQ(Out(spawn->movingSawsPool).size(), 5u);

  spawn->DestroyObjectsOnScreen();
  EXPECT_EQ(spawn->movingSawsPool.Queued(), 5u);
  EXPECT_EQ(ActiveCount(), 0);
}

TEST_F(CourseLayRows, ClearingPutsEverythingBackAndRestartsTheCountdown) {
  spawn->saveTimeBeforeNextUpgrade = 4;
  // An already expired countdown, so the final check can pass only if clearing copies the saved 4
  // back.
  spawn->timeBeforeNextUpgrade = -2;
  LayWhole(patterns::hlco1);
  LayRow("70000");
  spawn->patternSizeCounter = 3;
  // Makes sure plenty is out first, otherwise the zero count after clearing would prove nothing.
  ASSERT_GT(ActiveCount(), 20);

  spawn->DestroyObjectsOnScreen();
  EXPECT_EQ(ActiveCount(), 0);
  EXPECT_EQ(spawn->coinsPool.Queued(), spawn->coinsPool.Made());
  EXPECT_EQ(spawn->sawsPool.Queued(), spawn->sawsPool.Made());
  EXPECT_EQ(spawn->patternSizeCounter, 0);
  EXPECT_EQ(spawn->timeBeforeNextUpgrade, 4);
}

// A kind without a template is reported once and never laid; the rest of the course goes on.
class CourseMissingTemplate : public CourseFixture {
 protected:
  // Runs before scene.Begin, so the templates are already gone when the pools are filled. Removing
  // them later would leave the lasers made.
  void Configure() override {
    spawn->objects[SpawnSystem::kLaser] = nullptr;
    spawn->objects[SpawnSystem::kMagnet] = nullptr;
  }
};

TEST_F(CourseMissingTemplate, IsReportedAndSkipped) {
  EXPECT_TRUE(log.Contains("no template for the rotated laser"));
  EXPECT_TRUE(log.Contains("no template for the magnet pickup; no power-up pickups are laid"));
  EXPECT_EQ(spawn->laserRotatedPool.Made(), 0u);
  // The lasers in lanes 0 and 4 are skipped while the saw between them is still laid, so a missing
  // kind costs only its own cells.
  LayRow("40204");
  EXPECT_EQ(Out(spawn->sawsPool).size(), 1u);
  EXPECT_EQ(ActiveCount(), 1);
  // One missing pickup turns off all four, although the other three have templates. The count
  // stays at 1 because the saw from the row before is still out.
  LayRow("00700");
  EXPECT_EQ(ActiveCount(), 1);
  spawn->DestroyObjectsOnScreen();
  EXPECT_EQ(ActiveCount(), 0);
}

// --- pickups -------------------------------------------------------------------------------------

TEST_F(CourseLayRows, PickupsNeverRepeatAndPortalsAreSpacedOut) {
  std::vector<SceneObject*> shown;
  for (int i = 0; i < 300; ++i) {
    spawn->ShowUpgrade(0.75f);
    shown.push_back(spawn->upgrade);
    EXPECT_TRUE(spawn->upgrade->ActiveSelf());
    EXPECT_NEAR(spawn->upgrade->Position().x, 0.75f, kEps);
  }
  int portals = 0;
  // Starts at the second pickup, since each is compared with the one before it. "Never repeat"
  // means never twice in a row: with four pickups and 300 draws, each one comes back many times.
  for (std::size_t i = 1; i < shown.size(); ++i) {
    EXPECT_NE(shown[i], shown[i - 1]) << "pickup " << i;
    portals += shown[i] == spawn->portalPurple ? 1 : 0;
  }
  for (SceneObject* pickup : {spawn->boost, spawn->coinBomb, spawn->magnet})
    EXPECT_GT(std::count(shown.begin(), shown.end(), pickup), 30);
  EXPECT_GT(portals, 30);
}

}  // namespace
}  // namespace updraft
