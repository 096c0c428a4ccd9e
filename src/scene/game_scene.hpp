#pragma once

#include <string_view>
#include <utility>
#include <vector>

namespace updraft {

class Scene;
class SceneObject;
class GameManager;
class SoundBank;

// What the built scene exposes to the app, the scenario runner and the tests.
struct GameScene {
  GameManager* gm = nullptr;
  // The menus and panels by the controller's field names, for `dump state`.
  std::vector<std::pair<std::string_view, SceneObject*>> menus;

  // The main menu and nothing else: the one screen that may idle at a low frame rate. A wheel
  // spinning, a chain swinging, a shower falling or a level bar filling keeps its full rate while
  // the player watches without touching.
  bool OnlyTheMainMenuShows() const;
};

// Builds every object, template, menu and layout of the one scene. Nothing is created later
// except pooled objects when a pool runs dry.
GameScene BuildGameScene(Scene& scene, const SoundBank& sounds);

}  // namespace updraft
