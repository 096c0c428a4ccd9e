#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "course/spawn_system.hpp"
#include "platform/core/scene.hpp"
#include "platform/services/log.hpp"
#include "platform/services/memory_pref_store.hpp"
#include "platform/services/random.hpp"

namespace updraft {

// A spawner alone in a scene, with bare templates (a tagged object per kind, a moving-saw group
// with its saw child), so rows can be laid and counted without the rest of the game.
class CourseFixture : public ::testing::Test {
 protected:
  struct Laid {
    float x = 0;
    float y = 0;
    float rotation = 0;
  };

  void SetUp() override {
    SceneObject& spawner = scene.CreateObject("SpawnSystem");
    spawn = &spawner.Add<SpawnSystem>();
    spawn->objects = {Bare("coin"),           Bare("saw"),      Bare("fire"),     Bare("laser"),    Group("movingSaw"),
                      Group("movingSawSide"), Bare("powerups"), Bare("powerups"), Bare("powerups"), Bare("powerups")};
    spawn->coinsParent = &scene.CreateObject("coinsParent");
    spawn->sawsParent = &scene.CreateObject("sawsParent");
    spawn->firesParent = &scene.CreateObject("firesParent");
    spawn->laserRotaredsParent = &scene.CreateObject("laserRotaredsParent");
    spawn->movingSawsParent = &scene.CreateObject("movingSawsParent");
    spawn->movingSawSidesParent = &scene.CreateObject("movingSawSidesParent");
    spawn->spawns2 = &scene.CreateObject("spawns2");
    spawn->timeBeforeNextUpgrade = 5;
    Configure();
    scene.Begin();
  }
  // A test's changes to the spawner before the scene starts.
  virtual void Configure() {}

  static Template Bare(std::string tag) {
    return [tag](Scene& s, SceneObject* parent) -> SceneObject& {
      SceneObject& o = s.CreateObject(tag, parent);
      o.tag = tag;
      return o;
    };
  }
  static Template Group(std::string tag) {
    return [tag](Scene& s, SceneObject* parent) -> SceneObject& {
      SceneObject& group = s.CreateObject(tag + "Group", parent);
      group.tag = tag;
      s.CreateObject("theSaw", &group);
      return group;
    };
  }

  // The active objects of one pool, left to right.
  static std::vector<Laid> Out(const CoursePool& pool) {
    std::vector<Laid> out;
    for (const SceneObject* o : pool.All())
      if (o->ActiveSelf()) out.push_back({o->Position().x, o->Position().y, o->Rotation()});
    std::sort(out.begin(), out.end(), [](const Laid& a, const Laid& b) { return a.x < b.x; });
    return out;
  }
  int ActiveCount() const {
    int n = 0;
    for (const CoursePool* p : {&spawn->coinsPool, &spawn->sawsPool, &spawn->firesPool, &spawn->laserRotatedPool,
                                &spawn->movingSawsPool, &spawn->movingSawSidesPool})
      n += static_cast<int>(Out(*p).size());
    for (const SceneObject* o : {spawn->boost, spawn->coinBomb, spawn->magnet, spawn->portalPurple})
      n += o && o->ActiveSelf() ? 1 : 0;
    return n;
  }
  float SpawnerY() const { return spawn->Object().Position().y; }

  // Lays every row of a pattern, from its first, with the given look.
  void LayWhole(const Pattern& pattern, bool flip = false, int showCoins = 0) {
    spawn->patternSizeCounter = 0;
    spawn->flipSide = flip;
    spawn->showCoins = showCoins;
    for (int i = 0; i < pattern.Length(); ++i) spawn->NewSpawn(pattern);
  }
  void LayRow(std::string_view row, bool flip = false, int showCoins = 0) {
    const std::string_view rows[] = {row};
    LayWhole(Pattern{"one", rows}, flip, showCoins);
  }

  MemoryPrefStore prefs;
  Random random{7};
  Log log;
  Services services{.prefs = &prefs, .random = &random, .log = &log};
  Scene scene{services};
  SpawnSystem* spawn = nullptr;
};

}  // namespace updraft
