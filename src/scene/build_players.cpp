/*
 * Builds a complete character for each entry of values::characters, then a single swipe input for
 * the scene. Each root carries the collider, the controller and the effects component, while the
 * pictures hang below it as children. The helpers create those children and store pointers to them
 * in the PlayerController, which is how it reaches them later. Effects start hidden, either
 * through their own flag or through an inactive parent. BuildPowerUps walks gm->players and
 * extends the magnets made here, so it has to run after this.
 */
#include "game_flow/game_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/sprite.hpp"
#include "player/player_controller.hpp"
#include "player/player_effects.hpp"
#include "player/swipe.hpp"
#include "scene/animations.hpp"
#include "scene/layers.hpp"
#include "scene/player_animations.hpp"
#include "scene/scene_builder.hpp"
#include "scene/scene_values.hpp"
#include "scene/ui_kit.hpp"
#include "scene/worn_sprites.hpp"

namespace updraft {
namespace {

constexpr Vec2 kBodySize{1.0f, 1.0f};
// Against the body's width of 1.0 this leaves a rim of (1.35 - 1.0) / 2 = 0.175 on each side.
constexpr Vec2 kBubbleSize{1.35f, 1.35f};

// An effect on the character, hidden until its state shows it.
SceneObject& MakeEffect(Scene& scene, SceneObject& root, const char* name, const char* picture, Vec3 at, Vec2 size,
                        Color color, int layer, int order = 0) {
  // The object is switched off after its sprite is made, and callers add animators to it while it
  // is inactive.
  SceneObject& o = MakeSprite(scene, &root, name, picture, at, size, color, layer, order);
  o.SetActive(false);
  return o;
}

void BuildLook(Scene& scene, SceneObject& root, PlayerController& player, const values::CharacterLook& look) {
  // The animator sits on this child and not on the root, which keeps the animated look apart from
  // the object that holds the collider and the controller.
  SceneObject& body = MakeObject(scene, &root, "body");
  player.anim = &body.Add<Animator>(animations::Player());
  AddSprite(body, look.picture, kBodySize, values::white, layers::Player);
  // The worn items are built from the same look and the body's width, so a change of kBodySize
  // reaches them too.
  WornSprites worn = MakeWornSprites(scene, body, look, kBodySize.x, layers::Player, true);
  player.glasses = worn.glasses;
  player.hat = worn.hat;
  player.hatMask = worn.hatMask;
}

void BuildShieldEffects(Scene& scene, SceneObject& root, PlayerController& player) {
  SceneObject& bubble = MakeEffect(scene, root, "shield", "shield", {}, kBubbleSize, values::white, layers::Effects);
  // The controller keeps the Animator for this effect but the SceneObject for shieldBreak, so the
  // two are reached through different types.
  player.Shield = &bubble.Add<Animator>(animations::ShieldBubble());
  player.shieldBreak =
      &MakeEffect(scene, root, "shieldBreak", "shield_break", {}, {1.5f, 1.5f}, values::white, layers::Effects, 1);
  player.shieldBreak->Add<Animator>(animations::ShieldShards());
  // Made inactive as a group: the second bubble and the "+1" label below are not switched off
  // themselves, so activating this one parent shows both.
  SceneObject& plus = MakeObject(scene, &root, "shieldPlus1", {}, false);
  plus.Add<Animator>(animations::ShieldPlus());
  player.shieldPlus1 = &plus;
  player.shieldPlus2 =
      &MakeSprite(scene, &plus, "shieldPlus2", "shield", {}, kBubbleSize, values::white, layers::Effects);
  MakeLabel(scene, &plus, "plusOne", "+1", {0, 0.6f, 0}, 0.4f, values::white, layers::Effects, TextAlign::Centre);
}

void BuildBoostEffects(Scene& scene, SceneObject& root, PlayerController& player) {
  // The flame and the glow are left active under this hidden parent and appear together with it.
  SceneObject& boost = MakeObject(scene, &root, "boostShield", {}, false);
  player.boostShield = &boost.Add<Animator>(animations::BoostShield());
  MakeSprite(scene, &boost, "flame", "boost_flame", {0, -0.75f, 0}, {0.55f, 0.9f}, values::white, layers::Player, -1);
  MakeSprite(scene, &boost, "glow", "shield", {}, {1.4f, 1.4f}, values::gold, layers::Effects);
  // At 1.45 it stands 0.05 outside the normal shield bubble on each side, so the two remain
  // distinguishable when both show.
  player.yellowProtector = &MakeEffect(scene, root, "yellowProtector", "shield", {}, {1.45f, 1.45f},
                                       values::yellowProtector, layers::Effects);
  player.yellowProtector->Add<Animator>(animations::Pulse());
}

void BuildMagnetEffects(Scene& scene, SceneObject& root, PlayerController& player) {
  // This is the field that BuildPowerUps gives a collider and a CoinMagnetInPlayer. The smaller
  // magnet2 gets only a picture and a pulse, and its size has no bearing on the reach.
  player.magnet =
      &MakeEffect(scene, root, "magnet", "magnet_field", {}, {2.6f, 2.6f}, values::white, layers::Player, -2);
  player.magnet->Add<Animator>(animations::Pulse());
  player.magnet2 =
      &MakeEffect(scene, root, "magnet2", "magnet_field", {}, {1.3f, 1.3f}, values::white, layers::Effects);
  player.magnet2->Add<Animator>(animations::Pulse());
}

void BuildRevealAndWarning(Scene& scene, SceneObject& root, PlayerController& player) {
  // Within the effects layer the orders rise from the bubble at 0 through the shards at 1 and this
  // ring at 2 to the wings at 3, which settles how they overlap.
  SceneObject& ring = MakeEffect(scene, root, "circleWithHole", "circle_with_hole", {}, {1.6f, 1.6f}, values::white,
                                 layers::Effects, 2);
  player.circleWithHole = &ring.Add<Animator>(animations::CircleWithHole());
  player.birdsWhenHitWall = &MakeEffect(scene, root, "birdsWhenHitWall", "wings", {0, 0.62f, 0}, {1.1f, 0.55f},
                                        values::white, layers::Effects, 3);
  player.birdsWhenHitWall->Add<Animator>(animations::WallWarning());
}

}  // namespace

// The four characters (only the selected one is active) with their look, worn items and the
// effects their power-ups and warnings show; and the one swipe input of the scene.
void SceneBuilder::BuildPlayers() {
  for (const values::CharacterLook& look : values::characters) {
    SceneObject& root = MakeObject(scene, nullptr, look.picture, {0, PlayerController::kShopY, 0});
    root.tag = "Player";
    const float radius = values::playerColliderRadius;
    // The size is the circle's bounding square, so it must follow the radius: a radius of 0.4
    // gives 0.8 by 0.8.
    root.Add<Collider>(ColliderShape::Circle, Vec2{2 * radius, 2 * radius}, radius);
    PlayerController& player = root.Add<PlayerController>();
    player.playerEffect = &root.Add<PlayerEffects>();  // needs the collider's object for presses
    player.playable = values::playable;
    player.effectY = values::effectY;
    player.color1 = look.debris1;
    player.color2 = look.debris2;
    BuildLook(scene, root, player, look);
    BuildShieldEffects(scene, root, player);
    BuildBoostEffects(scene, root, player);
    BuildMagnetEffects(scene, root, player);
    BuildRevealAndWarning(scene, root, player);
    // Appended in the order of values::characters, so an index into gm->players matches the index
    // of the character's look.
    gm->players.push_back(&player);
  }
  Swipe& swipe = MakeObject(scene, nullptr, "Swipe").Add<Swipe>();
  // The threshold is a share of the screen width read once at build time: a fraction of 0.1 on a
  // width of 1080 gives 108.
  swipe.size = values::swipeThresholdFraction * static_cast<float>(scene.services.screen.width);
}

}  // namespace updraft
