/*
 * Fills the effect pools that the game manager holds: an empty holder object at the scene root for
 * the effect kinds, and a template that builds one smoke puff, one end-of-smoke puff or one piece
 * of debris under a given parent. The templates capture nothing and take their scene and parent as
 * arguments, so they can be called long after the builder has finished. The game manager and its
 * pools must exist before this runs, since both are dereferenced at once.
 */
#include "game_flow/effect_pools.hpp"
#include "game_flow/game_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/physics/body.hpp"
#include "platform/render/sprite.hpp"
#include "player/fall_from_die_effect.hpp"
#include "player/smoke.hpp"
#include "player/smoke_end.hpp"
#include "scene/player_animations.hpp"
#include "scene/layers.hpp"
#include "scene/scene_builder.hpp"
#include "scene/scene_values.hpp"
#include "scene/ui_kit.hpp"

namespace updraft {

// Templates and holders of the effect pools (the coin-bomb token's template is
// built with the coin bomb, in build_power_ups.cpp).
void SceneBuilder::BuildEffectPools() {
  EffectPools& pools = *gm->effectPools;
  pools.poolingSmoke = &MakeObject(scene, nullptr, "poolingSmoke");
  pools.poolingSmokeEnd = &MakeObject(scene, nullptr, "poolingSmokeEnd");
  pools.poolingCoinsBomsCoin = &MakeObject(scene, nullptr, "poolingCoinsBomsCoin");
  pools.poolingDieThrow = &MakeObject(scene, nullptr, "poolingDieThrow");
  pools.smoke = [](Scene& s, SceneObject* parent) -> SceneObject& {
    SceneObject& o =
        MakeSprite(s, parent, "smoke", "smoke", {}, {0.7f, 0.5f}, values::white.WithAlpha(0.8f), layers::Effects);
    o.Add<Animator>(animations::SmokePuff());
    o.Add<Smoke>();
    return o;
  };
  // Shares the "smoke" picture with the template above, but larger, fully opaque and with its own
  // animation.
  pools.smokeEnd = [](Scene& s, SceneObject* parent) -> SceneObject& {
    SceneObject& o = MakeSprite(s, parent, "smokeEnd", "smoke", {}, {1.1f, 0.9f}, values::white, layers::Effects);
    o.Add<Animator>(animations::SmokeEndPuff());
    o.Add<SmokeEnd>();
    return o;
  };
  pools.DieThrow = [](Scene& s, SceneObject* parent) -> SceneObject& {
    SceneObject& o = MakeSprite(s, parent, "DieThrow", "debris", {}, {0.22f, 0.22f}, values::debris1, layers::Effects);
    // Debris is moved by physics instead of an Animator, so the body's gravity scale sets how fast
    // it drops.
    o.Add<Body>().gravityScale = values::debrisGravityScale;
    o.Add<FallFromDieEffect>();
    return o;
  };
}

}  // namespace updraft
