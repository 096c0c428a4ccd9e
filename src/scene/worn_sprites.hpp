#pragma once

#include "scene/scene_values.hpp"

namespace updraft {

class Scene;
class SceneObject;
class Sprite;

// The hat and glasses a character wears, hidden until worn; placed on the head of `look` for a
// figure `width` units wide. The run character and the page's preview figures share them, so an
// item sits alike on both. Only the run character's hat casts a shade (`hatMask`).
struct WornSprites {
  Sprite* glasses = nullptr;
  Sprite* hat = nullptr;
  Sprite* hatMask = nullptr;
};
WornSprites MakeWornSprites(Scene& scene, SceneObject& body, const values::CharacterLook& look, float width,
                            int layer, bool withShade);

}  // namespace updraft
