/*
 * Runs the course spawner inside a whole World and judges it by what it leaves behind: its row
 * counter, its height and the course objects that are active. Some tests start a run and step
 * frames, so that the spawner finds its own moment to lay a row; others stay on the menu and call
 * ChooseRandomPattern or NewSpawn directly. A patternSizeCounter of 0 means that no pattern is
 * under way, and the tests use that both to tell a new pattern from a continued one and to force a
 * fresh start. The fixture builds a new world for each test, so counters and settings changed on
 * the spawner do not carry over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "course/spawn_system.hpp"
#include "game_flow/effect_pools.hpp"
#include "game_flow/game_manager.hpp"
#include "hazards/moving_saw.hpp"
#include "platform/services/pref_store.hpp"
#include "player/player_controller.hpp"
#include "world.hpp"

namespace updraft {
namespace {

// The spawner in the real scene, on the main menu until a test starts a run.
class CourseSpawnRun : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Begin();
    world.Step(1.0f);
  }
  SpawnSystem& Spawn() { return *world.Gm().spawnSystem; }
  float SpawnY() { return Spawn().Object().Position().y; }
  float PlayerY() { return world.Player().Object().Position().y; }
  // A tenth under the limit: the spawner is due to lay a row, but so near the limit that one row
  // is enough for that frame. Placed much lower it would lay several, and tests that count one
  // step per frame would fail.
  float JustInReach() { return PlayerY() + SpawnSystem::kLayAhead - 0.1f; }
  void StartRun() {
    world.Gm().StartGame();
    // Set after StartGame, so it holds when this returns whatever the start itself does to the
    // flag.
    GameManager::PlayerProtected = true;  // hazards break instead of ending the run
  }
  int Active(const CoursePool& pool) {
    int n = 0;
    for (const SceneObject* o : pool.All()) n += o->ActiveSelf() ? 1 : 0;
    return n;
  }
  int ActiveOnCourse() {
    SpawnSystem& s = Spawn();
    int n = Active(s.coinsPool) + Active(s.sawsPool) + Active(s.firesPool) + Active(s.laserRotatedPool) +
            Active(s.movingSawsPool) + Active(s.movingSawSidesPool);
    // These four are single objects rather than pools, so they are counted one by one; without
    // them a power-up left out on the course would go unnoticed.
    for (const SceneObject* p : {s.boost, s.coinBomb, s.magnet, s.portalPurple}) n += p->ActiveSelf() ? 1 : 0;
    return n;
  }
  // Every group holds the one pattern, so each new pattern is known.
  void OnlyPattern(const Pattern& p) {
    SpawnSystem& s = Spawn();
    // At 0 no power-up row takes the place of a pattern from the groups. The loops then fill all
    // twelve groups, three bands of four types, so the pick gives p whatever the difficulty.
    s.upgradesPercent = 0;
    for (Difficulty band : {Difficulty::Low, Difficulty::Medium, Difficulty::Hard})
      for (int type = 0; type < 4; ++type) s.Group(band, type) = {p};
  }

  World world;
};

TEST_F(CourseSpawnRun, WaitsFrozenUntilTheRunStarts) {
  EXPECT_TRUE(Spawn().freezeSpawn);
  EXPECT_EQ(ActiveOnCourse(), 0);
  Spawn().freezeSpawn = false;  // not playing: still nothing
  world.Step(0.5f);
  EXPECT_EQ(ActiveOnCourse(), 0);
  EXPECT_EQ(Spawn().patternSizeCounter, 0);
}

TEST_F(CourseSpawnRun, StartSpawnGoesTwelveAboveTheCharacter) {
  Vec3 before = Spawn().Object().Position();
  // An x away from the centre line shows that StartSpawn changes the height and leaves the
  // sideways position alone.
  before.x = 0.25f;
  Spawn().Object().SetPosition(before);
  Spawn().StartSpawn();
  EXPECT_FALSE(Spawn().freezeSpawn);
  EXPECT_NEAR(SpawnY(), PlayerY() + 12, 1e-4f);
  EXPECT_FLOAT_EQ(Spawn().Object().Position().x, 0.25f);
}

TEST_F(CourseSpawnRun, LaysOneRowPerFrameOnlyWithinReach) {
  StartRun();
  ASSERT_FALSE(Spawn().freezeSpawn);
  int laid = 0, waited = 0;
  for (int frame = 0; frame < 600 && GameManager::playing; ++frame) {
    // Reach, counter and height are all read before the frame, because the frame moves the
    // character and may move the spawner; read afterwards, they would describe the next decision.
    const bool inReach = SpawnY() <= PlayerY() + SpawnSystem::kLayAhead;
    const int counter = Spawn().patternSizeCounter;
    const float y = SpawnY();
    world.Frames(1);
    // A changed counter is the sign of a laying frame. The return to 0 at the end of a pattern is
    // a change too, so that frame counts as laid.
    const bool stepped = Spawn().patternSizeCounter != counter;
    EXPECT_EQ(stepped, inReach) << "frame " << frame;
    // The frame that ends a pattern is left out of the height check. In the others the small
    // tolerance lets an unchanged height pass, so what is ruled out is a move down.
    if (stepped && Spawn().patternSizeCounter != 0) {
      EXPECT_GT(SpawnY(), y - 1e-4f);
    }
    (stepped ? laid : waited) += 1;
  }
  // Both kinds of frame must turn up often, or the comparison in the loop could hold without
  // having tested one of them.
  EXPECT_GT(laid, 20);
  EXPECT_GT(waited, 20);
  EXPECT_GT(ActiveOnCourse(), 0);
}

TEST_F(CourseSpawnRun, ASevenRowPatternTakesEightLayingFrames) {
  OnlyPattern(patterns::co2);
  StartRun();
  std::vector<int> counters;
  for (int frame = 0; frame < 10; ++frame) {
    // Keep the spawner just in reach so that every frame is a laying frame (one far behind
    // catches up several rows at once).
    Spawn().Object().SetPosition({0, JustInReach(), 0});
    world.Frames(1);
    counters.push_back(Spawn().patternSizeCounter);
  }
  // Seven rows take the counter from 1 to 7, the eighth frame puts it back to 0, and the ninth
  // starts the next pattern at 1.
  EXPECT_EQ(counters, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0, 1, 2}));
}

TEST_F(CourseSpawnRun, StopSpawnHoldsThePatternWhereItIs) {
  OnlyPattern(patterns::hlco1);
  StartRun();
  world.Frames(3);
  const int counter = Spawn().patternSizeCounter;
  // The stop must fall inside a pattern: from 0, going on and starting afresh would both give 1,
  // and the last check could not tell them apart.
  ASSERT_GT(counter, 0);
  Spawn().StopSpawn();
  for (int i = 0; i < 30; ++i) {
    // Put back in reach before each frame, so that being frozen is the one reason left for the
    // counter to stand still.
    Spawn().Object().SetPosition({0, JustInReach(), 0});
    world.Frames(1);
  }
  EXPECT_EQ(Spawn().patternSizeCounter, counter);
  Spawn().StartSpawn();
  // StartSpawn has just moved the spawner to twelve above the character, so it is brought back to
  // where the next frame lays exactly one row.
  Spawn().Object().SetPosition({0, JustInReach(), 0});
  world.Frames(1);
  EXPECT_EQ(Spawn().patternSizeCounter, counter + 1) << "the same pattern goes on";
}

// --- power-up rows while a power-up runs ---------------------------------------------------------

struct PowerUpCase {
  const char* name;
  std::function<void(PlayerController&, bool)> set;
};

// Takes the slot by reference, so the new object becomes the player's own. The call that switches
// the power-up off then finds that same object instead of making a second one.
SceneObject& StandIn(PlayerController& player, SceneObject*& slot, const char* name) {
  if (!slot) slot = &player.Object().GetScene().CreateObject(name, &player.Object(), false);
  return *slot;
}

class CoursePowerUpRunning : public CourseSpawnRun, public testing::WithParamInterface<PowerUpCase> {
 protected:
  // Calls ChooseRandomPattern until `count` patterns have begun. A counter of 0 before the call
  // means that this call picks a pattern; the calls between only carry it on. The countdown is
  // noted straight after each pick and added to what is already there, so clear it between two
  // uses.
  std::vector<std::string> NewPatterns(int count) {
    std::vector<std::string> names;
    while (static_cast<int>(names.size()) < count) {
      const bool fresh = Spawn().patternSizeCounter == 0;
      Spawn().ChooseRandomPattern();
      if (fresh) {
        names.emplace_back(Spawn().ChoosenPattern.name);
        countdown.push_back(Spawn().timeBeforeNextUpgrade);
      }
    }
    return names;
  }
  std::vector<int> countdown;
};

TEST_P(CoursePowerUpRunning, HoldsBackPowerUpRowsAndTheCountdown) {
  SpawnSystem& s = Spawn();
  PlayerController& player = world.Player();
  // With the chance above a hundred per cent and the countdown at 0, a power-up row is due at
  // once. Only the running power-up can hold it back.
  s.upgradesPercent = 101;
  s.saveTimeBeforeNextUpgrade = 3;
  s.timeBeforeNextUpgrade = 0;
  GetParam().set(player, true);
  for (const std::string& n : NewPatterns(6)) EXPECT_NE(n[0], 'u') << n;
  // Six picks and the countdown reads 3 after each: it is put back to the full value and does not
  // run down while the power-up lasts.
  EXPECT_EQ(countdown, (std::vector<int>(6, 3)));

  GetParam().set(player, false);
  countdown.clear();
  const auto after = NewPatterns(4);
  // From 3 the first three picks leave 2, 1 and 0. The fourth finds 0, gives a power-up row, whose
  // name begins with u, and sets the countdown back to 3.
  EXPECT_EQ(countdown, (std::vector<int>{2, 1, 0, 3})) << "counts down from the full value";
  EXPECT_EQ(after[3][0], 'u');
}

INSTANTIATE_TEST_SUITE_P(Each, CoursePowerUpRunning,
                         testing::Values(PowerUpCase{"Boost", [](PlayerController& p, bool on) { p.boost = on; }},
                                         PowerUpCase{"CoinBomb", [](PlayerController& p, bool on) { p.coinBomb = on; }},
                                         PowerUpCase{"Magnet",
                                                     [](PlayerController& p, bool on) {
                                                       StandIn(p, p.magnet, "magnet").SetActive(on);
                                                     }},
                                         PowerUpCase{"BoostGrace",
                                                     [](PlayerController& p, bool on) {
                                                       StandIn(p, p.yellowProtector, "yellowProtector").SetActive(on);
                                                     }}),
                         [](const testing::TestParamInfo<PowerUpCase>& info) { return std::string(info.param.name); });

// --- clearing the real course --------------------------------------------------------------------

TEST_F(CourseSpawnRun, ClearingReturnsEveryRealObject) {
  SpawnSystem& s = Spawn();
  s.showCoins = 0;
  for (const Pattern& p : {patterns::hlco2, patterns::mco1, patterns::mco2, patterns::hlco3, patterns::u1}) {
    // Set by hand so that each pattern is laid from its first row, whatever the one before left in
    // the counter.
    s.patternSizeCounter = 0;
    for (int i = 0; i < p.Length(); ++i) s.NewSpawn(p);
  }
  world.Frames(1);  // the new objects start
  // Clearing an empty pool would prove nothing, so the patterns above must have put out objects of
  // these four kinds.
  ASSERT_GT(Active(s.movingSawsPool), 0);
  ASSERT_GT(Active(s.movingSawSidesPool), 0);
  ASSERT_GT(Active(s.laserRotatedPool), 0);
  ASSERT_GT(Active(s.coinsPool), 0);

  // A broken moving saw hides its saw while the group stays out.
  for (SceneObject* group : s.movingSawsPool.All())
    if (group->ActiveSelf())
      if (auto* g = group->Get<MovingSaw2>(); g && g->theSaw) g->theSaw->SetActive(false);
  for (SceneObject* debris : world.Gm().effectPools->objectsDieThrow)
    if (debris) debris->SetActive(true);

  // Called with the course full, some saws hidden inside active groups and the debris showing, so
  // it has to deal with all three.
  s.DestroyObjectsOnScreen();
  EXPECT_EQ(ActiveOnCourse(), 0);
  for (const CoursePool* pool :
       {&s.coinsPool, &s.sawsPool, &s.firesPool, &s.laserRotatedPool, &s.movingSawsPool, &s.movingSawSidesPool})
    EXPECT_EQ(pool->Queued(), pool->Made());
  for (SceneObject* debris : world.Gm().effectPools->objectsDieThrow) EXPECT_TRUE(!debris || !debris->ActiveSelf());
  // Coins must also be back under their common parent, not left under whatever they were attached
  // to while out.
  for (SceneObject* coin : s.coinsPool.All()) EXPECT_EQ(coin->Parent(), s.coinsParent);

  // The group comes out of the pool again with its saw showing.
  for (std::size_t i = 0; i < s.movingSawsPool.Made(); ++i) {
    // One row with a single 5 takes one moving-saw group out. Repeated Made() times it empties the
    // pool, so the groups whose saws were hidden above are sure to be among those checked.
    const std::string_view row[] = {"00500"};
    s.patternSizeCounter = 0;
    s.NewSpawn(Pattern{"one", row});
  }
  for (SceneObject* group : s.movingSawsPool.All()) {
    ASSERT_TRUE(group->ActiveSelf());
    const auto* g = group->Get<MovingSaw2>();
    EXPECT_TRUE(!g || !g->theSaw || g->theSaw->ActiveSelf());
  }
}

TEST_F(CourseSpawnRun, PoolsHoldTheRealTemplates) {
  SpawnSystem& s = Spawn();
  // The pools are filled before a run starts, so these sizes can be read straight from the menu;
  // the tag of the first object shows which template each pool was filled from.
  EXPECT_EQ(s.coinsPool.Made(), 15u);
  EXPECT_EQ(s.movingSawSidesPool.Made(), 4u);
  EXPECT_EQ(s.coinsPool.All().front()->tag, "coin");
  EXPECT_EQ(s.sawsPool.All().front()->tag, "saw");
  EXPECT_EQ(s.firesPool.All().front()->tag, "fire");
  EXPECT_EQ(s.laserRotatedPool.All().front()->tag, "laser");
  EXPECT_EQ(s.movingSawsPool.All().front()->tag, "movingSaw");
  EXPECT_EQ(s.movingSawSidesPool.All().front()->tag, "movingSawSide");
  for (SceneObject* pickup : {s.boost, s.coinBomb, s.magnet, s.portalPurple}) EXPECT_EQ(pickup->tag, "powerups");
}

}  // namespace
}  // namespace updraft
