/*
 * Places the spawner in the scene, gives it its timings and the templates it spawns from, and
 * makes the empty holders for pooled objects. It needs gm to be set already.
 */
#include "course/spawn_system.hpp"
#include "game_flow/game_manager.hpp"
#include "scene/course_templates.hpp"
#include "scene/scene_builder.hpp"
#include "scene/scene_values.hpp"
#include "scene/ui_kit.hpp"

namespace updraft {

// The spawner climbs ahead of the character; its holder is raised on tall screens. The pooled
// course objects live under holders of their own, one per kind.
void SceneBuilder::BuildCourse() {
  // The holder is kept apart from the spawner so that it can be raised without changing the
  // spawner's own local position, which starts at spawnerStart.
  gm->newSpawnSystem = &MakeObject(scene, nullptr, "newSpawnSystem");
  SceneObject& spawner = MakeObject(scene, gm->newSpawnSystem, "SpawnSystem", values::spawnerStart);
  SpawnSystem& spawn = spawner.Add<SpawnSystem>();
  spawn.timeBeforeNextUpgrade = values::timeBeforeNextUpgrade;
  spawn.howManySpawns1 = values::howManySpawns1;
  spawn.howManySpawns2 = values::howManySpawns2;
  spawn.objects = {CoinTemplate(),         SawTemplate(),           FireTemplate(),        LaserTemplate(),
                   MovingSawTemplate(),    MovingSawSideTemplate(), BoostPickupTemplate(), CoinBombPickupTemplate(),
                   MagnetPickupTemplate(), PortalPurpleTemplate()};

  // A root of its own, outside newSpawnSystem, so raising or moving the spawner does not carry
  // along the objects kept under these holders.
  SceneObject* pooling = &MakeObject(scene, nullptr, "coursePools");
  spawn.coinsParent = &MakeObject(scene, pooling, "coinsParent");
  spawn.sawsParent = &MakeObject(scene, pooling, "sawsParent");
  spawn.firesParent = &MakeObject(scene, pooling, "firesParent");
  spawn.laserRotaredsParent = &MakeObject(scene, pooling, "laserRotaredsParent");
  spawn.movingSawsParent = &MakeObject(scene, pooling, "movingSawsParent");
  spawn.movingSawSidesParent = &MakeObject(scene, pooling, "movingSawSidesParent");
  spawn.spawns2 = &MakeObject(scene, pooling, "spawns2");
}

}  // namespace updraft
