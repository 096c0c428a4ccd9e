// The spawner at any speed. A run speeds up with every point without a cap, and a slow device
// runs fewer, longer frames: the spawner must still stay the lay-ahead distance above the
// character. One that falls behind lays rows at or below the character; what it lays under the
// screen border never leaves the border, never goes back to its pool, and the pools grow for the
// rest of the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "course/spawn_system.hpp"
#include "game_flow/game_manager.hpp"
#include "hazards/border_manager.hpp"
#include "platform/physics/collider.hpp"
#include "player/player_controller.hpp"
#include "world.hpp"

namespace updraft {
namespace {

// Where every course object was before a frame, to tell which ones the frame laid.
struct Seen {
  const SceneObject* object = nullptr;
  bool queued = false;
  float y = 0;
};

// Far more than any object moves by itself in a frame (a coin flying to the counter rides the
// view): an object that jumps this far up was put back and laid again within the frame.
constexpr float kRelaidJump = 8.0f;

class CourseCatchUp : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.StartRun({.settle = 2.0f}));  // the fly-in is over and the course is laid ahead
    ASSERT_FALSE(Spawn().freezeSpawn);
  }

  SpawnSystem& Spawn() { return *world.Gm().spawnSystem; }
  float SpawnY() { return Spawn().Object().Position().y; }
  float PlayerY() { return world.Player().Object().Position().y; }
  std::array<const CoursePool*, 6> Pools() {
    SpawnSystem& s = Spawn();
    return {&s.coinsPool, &s.sawsPool, &s.firesPool, &s.laserRotatedPool, &s.movingSawsPool, &s.movingSawSidesPool};
  }
  std::size_t Made() {
    std::size_t made = 0;
    for (const CoursePool* pool : Pools()) made += pool->Made();
    return made;
  }
  float BorderBottom() {
    const BorderManager* border = world.GetScene().Find<BorderManager>();
    const Collider* box = border ? border->Object().Get<Collider>() : nullptr;
    if (box) return box->Shape().Bounds().minY;
    ADD_FAILURE() << "the scene has no border to measure against";
    return -1e9f;
  }

  // Objects out in play whose collider lies under the border by more than two frames' climb:
  // the border sees an object leave at the next physics step (a 60 fps frame may have none), so
  // these it will never see leave.
  int Stranded(float climb) {
    const float bottom = BorderBottom() - 2 * climb;
    int stranded = 0;
    for (const CoursePool* pool : Pools())
      for (const SceneObject* o : pool->All()) stranded += o->ActiveSelf() && Top(*o) < bottom ? 1 : 0;
    return stranded;
  }
  static float Top(const SceneObject& object) {
    const Collider* box = object.Get<Collider>();
    return box ? box->Shape().Bounds().maxY : object.Position().y;
  }

  void Remember() {
    seen.clear();
    for (const CoursePool* pool : Pools())
      for (const SceneObject* o : pool->All()) seen.push_back({o, pool->Contains(*o), o->Position().y});
  }
  // The y of every object laid since `Remember`.
  std::vector<float> Laid() {
    std::vector<float> laid;
    for (const Seen& s : seen) {
      if (!s.object->ActiveSelf()) continue;
      const float y = s.object->Position().y;
      if (s.queued || y > s.y + kRelaidJump) laid.push_back(y);
    }
    return laid;
  }

  // One frame of the given length, with the run held at one speed and nothing ending it.
  void Frame(float speed, float seconds) {
    GameManager::PlayerProtected = true;
    world.Gm().currentSpeed = speed;
    world.Host().Frame(seconds);
    world.GetScene().input.BeginFrame();
  }

  World world;
  std::vector<Seen> seen;
};

// --- a fast run or a slow device ---------------------------------------------------------------

struct Pace {
  const char* name;
  float speed;
  int framesPerSecond;
};

void PrintTo(const Pace& p, std::ostream* os) {
  *os << p.name;
}

class CourseCatchUpPace : public CourseCatchUp, public testing::WithParamInterface<Pace> {};

// For a minute at the pace: after every frame the spawner is at most a row short of the
// lay-ahead line (a pattern's end is a step that does not climb), nothing is laid at or below
// the character, and nothing out is left under the border. The pools then grow only at a new
// peak of objects in play, which is bounded; a spawner that falls behind strands a row's objects
// every frame, and the pools grow by as much.
TEST_P(CourseCatchUpPace, KeepsAheadAndThePoolsStayBounded) {
  const Pace pace = GetParam();
  // No power-up rows: a magnet's pull and the coins flying to the counter need more coins the
  // faster the run, a peak that belongs to the coins, not to the spawner.
  Spawn().upgradesPercent = 0;
  const std::size_t atStart = Made();
  const float frame = 1.0f / static_cast<float>(pace.framesPerSecond);
  const int frames = 60 * pace.framesPerSecond;
  int playingFrames = 0, catchUps = 0;
  for (int i = 0; i < frames; ++i) {
    Remember();
    // The spawner measures from the character before or after it climbs this frame: from where
    // it stood when the frame began, the spawner is at least that far ahead either way.
    const float startY = PlayerY();
    const bool wasPlaying = GameManager::playing;
    Frame(pace.speed, frame);
    // A level change holds the run for a moment, and ends its hold after the spawner's turn.
    if (!wasPlaying || !GameManager::playing) continue;
    ++playingFrames;
    catchUps += Spawn().StepsLastFrame() > 1 ? 1 : 0;
    ASSERT_GT(SpawnY() - startY, SpawnSystem::kLayAhead - SpawnSystem::kRowStep) << "frame " << i;
    for (float y : Laid()) {
      ASSERT_GT(y, PlayerY()) << "laid at or below the character on frame " << i;
      ASSERT_GT(y, BorderBottom()) << "laid under the border on frame " << i;
    }
    ASSERT_EQ(Stranded(pace.speed * frame), 0) << "frame " << i;
  }
  EXPECT_GT(playingFrames, frames / 2);
  EXPECT_GT(catchUps, playingFrames / 4) << "the pace never outran one row a frame: the check says nothing";
  EXPECT_LE(Made(), 2 * atStart);
  EXPECT_GT(Spawn().harderObstaclesPercent, 100) << "the hardest patterns never came";
}

// 90 units/s is a score near 2,900; 45 is near 1,400, which the autoplay bot reaches.
INSTANTIATE_TEST_SUITE_P(Paces, CourseCatchUpPace,
                         testing::Values(Pace{"Speed90At60fps", 90, 60}, Pace{"Speed60At30fps", 60, 30},
                                         Pace{"Speed45At20fps", 45, 20}),
                         [](const testing::TestParamInfo<Pace>& info) { return std::string(info.param.name); });

// --- the normal pace ---------------------------------------------------------------------------

// At the start speed, and at an early boost's, a row a frame is plenty: the spawner never lays
// more, as it always did.
TEST_F(CourseCatchUp, NormalPaceLaysAtMostOneRowAFrame) {
  for (float speed : {3.2f, 17.2f}) {
    int laying = 0;
    for (int i = 0; i < 60 * 30; ++i) {
      Frame(speed, 1.0f / 60.0f);
      ASSERT_LE(Spawn().StepsLastFrame(), 1) << "at " << speed << " units/s, frame " << i;
      laying += Spawn().StepsLastFrame();
    }
    EXPECT_GT(laying, 50) << "at " << speed << " units/s";
  }
}

// --- how far a catch-up goes -------------------------------------------------------------------

// A pattern without gaps, so that every step but the pattern's end is one row.
constexpr std::string_view kPlainRows[] = {"00000", "00000", "00000", "00000"};

struct Behind {
  const char* name;
  float belowLine;      // where the spawner is put, under the lay-ahead line
  int firstFrameSteps;  // what the first frame lays
  int framesToCatchUp;
};

void PrintTo(const Behind& b, std::ostream* os) {
  *os << b.name;
}

class CourseCatchUpFrom : public CourseCatchUp, public testing::WithParamInterface<Behind> {};

// The character stands still, so the line does too. A spawner a row or more behind lays until it
// is past the line and no further; a bound holds one frame's work, and the rest follows on the
// next. One left under the character starts again at the line instead of laying down there.
TEST_P(CourseCatchUpFrom, LaysUntilPastTheLineWithinTheBound) {
  const Behind behind = GetParam();
  SpawnSystem& s = Spawn();
  s.upgradesPercent = 0;
  s.patternSizeCounter = 0;
  for (Difficulty band : {Difficulty::Low, Difficulty::Medium, Difficulty::Hard})
    for (int type = 0; type < 4; ++type) s.Group(band, type) = {Pattern{"plain", kPlainRows}};
  Frame(0, 1.0f / 60.0f);
  const float line = PlayerY() + SpawnSystem::kLayAhead;
  s.Object().SetPosition({0, line - behind.belowLine, 0});
  std::vector<int> steps;
  while (SpawnY() <= line && steps.size() < 5) {
    Frame(0, 1.0f / 60.0f);
    steps.push_back(s.StepsLastFrame());
  }
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps.front(), behind.firstFrameSteps);
  EXPECT_EQ(static_cast<int>(steps.size()), behind.framesToCatchUp);
  EXPECT_GT(SpawnY(), line);
  EXPECT_LE(SpawnY(), line + SpawnSystem::kRowStep + 1e-4f) << "laid on past the line";
}

// Steps count the pattern's end too (one in five steps here), so the bound of 16 steps is 13 rows,
// 9.75 units: eleven and a half units short takes a second frame. Thirteen is under the character.
INSTANTIATE_TEST_SUITE_P(Distances, CourseCatchUpFrom,
                         testing::Values(Behind{"WithinARow", 0.5f, 1, 1}, Behind{"SixUnits", 6.2f, 11, 1},
                                         Behind{"ElevenAndAHalfUnits", 11.5f, 16, 2},
                                         Behind{"UnderTheCharacter", 13.0f, 1, 1}),
                         [](const testing::TestParamInfo<Behind>& info) { return std::string(info.param.name); });

// A spawner held back while the character climbs on (the development switch) lays nothing behind
// the character when it is let go, and nothing it laid is left stranded under the border.
TEST_F(CourseCatchUp, HeldBackSpawnerLaysNothingBehindTheCharacter) {
  world.Gm().NoSpawnCheck = true;
  for (int i = 0; i < 60 * 3; ++i) Frame(20, 1.0f / 60.0f);
  ASSERT_LT(SpawnY(), PlayerY() - 20);
  world.Gm().NoSpawnCheck = false;
  for (int i = 0; i < 60 * 10; ++i) {
    Remember();
    Frame(20, 1.0f / 60.0f);
    for (float y : Laid()) ASSERT_GT(y, PlayerY()) << "frame " << i;
  }
  EXPECT_GT(SpawnY(), PlayerY() + SpawnSystem::kLayAhead - SpawnSystem::kRowStep);
  EXPECT_EQ(Stranded(20.0f / 60.0f), 0);
}

}  // namespace
}  // namespace updraft
