#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "app/autoplay_bot.hpp"
#include "app/autoplay_course.hpp"
#include "course/spawn_system.hpp"
#include "game_flow/game_manager.hpp"
#include "player/player_controller.hpp"
#include "scoring/score_system.hpp"
#include "world.hpp"

namespace updraft {
namespace {

TEST(AutoplayTrace, Trace) {
  World::Options o;
  o.seed = std::getenv("SEED") ? std::atoi(std::getenv("SEED")) : 1;
  World world(o);
  world.Begin();
  AutoplayBot bot(world.Host());
  AutoplayCourse course;
  bool lastDie = false;
  float xs[40] = {}, ys[40] = {};
  for (int f = 0; f < 60 * 600 && bot.RunsEnded() < 5; ++f) {
    bot.BeforeFrame();
    world.Frames(1);
    GameManager& gm = world.Gm();
    if (!course.Attached()) course.Attach(*gm.spawnSystem);
    const Vec3 p = gm.Player().Object().Position();
    xs[f % 40] = p.x;
    ys[f % 40] = p.y;
    const bool die = gm.Player().AnimBool("die1");
    if (std::getenv("FROM") && f >= std::atoi(std::getenv("FROM")) && f <= std::atoi(std::getenv("FROM")) + 140)
      std::printf("f %d playing %d x %.2f y %.2f placex %.2f prot %d gesture %d id %d tele %d\n", f, GameManager::playing,
                  p.x, p.y, gm.Player().placex, GameManager::PlayerProtected,
                  static_cast<int>(bot.Gestures().Current()), bot.Gestures().Id(), gm.Player().isTeleporting);
    if (die && !lastDie) {
      std::printf("death f %d score %d at (%.2f, %.2f) placex %.2f prot %d shield %d boost %d end %d\n", f,
                  gm.scoreSystem->scoreWithMultiplier, p.x, p.y, gm.Player().placex, GameManager::PlayerProtected,
                  GameManager::PlayerProtectedFromShield, gm.Player().boost, gm.Player().endBoost);
      for (int k = 12; k >= 1; --k) std::printf("  (%.2f,%.2f)", xs[(f - k + 400) % 40], ys[(f - k + 400) % 40]);
      std::printf("\n");
      course.Look(p.y - 1.5f, p.y + 1.5f, 0, 1);
      for (int i = 0; i < course.HazardCount(); ++i) {
        const WorldShape s = course.Hazard(i).shape;
        std::printf("  hazard %s c (%.2f,%.2f) half (%.2f,%.2f) deg %.1f r %.2f sweeper %d\n",
                    s.shape == ColliderShape::Box ? "box" : "circle", s.centre.x, s.centre.y, s.half.x, s.half.y,
                    s.degrees, s.radius, course.Hazard(i).sweeper);
      }
    }
    lastDie = die;
  }
  for (const AutoplayRun& r : bot.Runs()) std::printf("run score %d coins %d %.1f s\n", r.score, r.coins, r.seconds);
}

}  // namespace
}  // namespace updraft
