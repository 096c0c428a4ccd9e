/*
 * Supplies the templates from which the course's hazards, coins, pickups and portal are made. Each
 * template returns a function that builds one object under a given parent: a tagged root with its
 * collider and behaviour, child sprites for the looks, and an Animator where something moves. The
 * animation controllers are built once and shared between the copies, and their tracks find the
 * children by name, so renaming a child means changing its tracks too. Saws and pickups go through
 * common helpers, which leave the template to add or set up what differs.
 */
#include <memory>
#include <string>

#include "hazards/fire.hpp"
#include "hazards/laser.hpp"
#include "hazards/level_portal.hpp"
#include "hazards/moving_saw.hpp"
#include "hazards/moving_saw_side.hpp"
#include "hazards/spikes.hpp"
#include "pickups/boost_pickup.hpp"
#include "pickups/coin.hpp"
#include "pickups/coin_bomb.hpp"
#include "pickups/coin_magnet.hpp"
#include "platform/anim/animator.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/line.hpp"
#include "platform/render/sprite.hpp"
#include "scene/animations.hpp"
#include "scene/course_templates.hpp"
#include "scene/layers.hpp"
#include "scene/scene_values.hpp"
#include "scene/ui_kit.hpp"

namespace updraft {
namespace {

using animations::Track;
using Controller = std::shared_ptr<const AnimController>;

// --- animation states ---------------------------------------------------------------------------

// A whole saw spins; a breaking one cracks, swells and fades, then calls FinishBreal.
Controller SawAnimation() {
  // A function-local static: the first saw builds the controller and later ones share it. The
  // other controllers here work the same way, so nothing belonging to a single object may be
  // stored in them.
  static const Controller controller = [] {
    auto c = std::make_shared<AnimController>();
    c->name = "saw";
    AnimState whole{.name = "breakSawDontMove", .length = values::sawSpinSeconds, .loop = true};
    // Frame, scale and opacity are keyed even though they stay constant, because breakSaw ends on
    // frame 1, scale 0.35 and opacity 0. Without these keys a saw put back into this state could
    // keep its broken look.
    whole.tracks = {Track("blade", AnimProperty::Rotation, {{0, 0}, {values::sawSpinSeconds, -360}}),
                    Track("blade", AnimProperty::SpriteFrame, {{0, 0}}, true),
                    Track("blade", AnimProperty::Scale, {{0, 1}}), Track("blade", AnimProperty::Opacity, {{0, 1}})};
    const float t = values::sawBreakSeconds;
    AnimState broken{.name = "breakSaw", .length = t};
    // The times are fractions of the break time, so changing that value stretches the whole
    // effect. With t = 1 the blade swells to 1.3 by 0.35 s, stays opaque until 0.6 s and has faded
    // out at 1 s.
    broken.tracks = {Track("blade", AnimProperty::Rotation, {{0, 0}, {t, -140}}),
                     Track("blade", AnimProperty::SpriteFrame, {{0, 1}}, true),
                     Track("blade", AnimProperty::Scale, {{0, 1}, {t * 0.35f, 1.3f}, {t, 0.35f}}),
                     Track("blade", AnimProperty::Opacity, {{0, 1}, {t * 0.6f, 1}, {t, 0}})};
    // Placed at the very end, when the opacity has reached 0. The operation is named by a string,
    // so the compiler won't notice if its spelling here and in the behaviour drift apart.
    broken.events = {{.time = t, .operation = "FinishBreal"}};
    c->states = {whole, broken};
    c->defaultState = "breakSawDontMove";
    return c;
  }();
  return controller;
}

Controller FireAnimation() {
  static const Controller controller = [] {
    auto c = std::make_shared<AnimController>();
    c->name = "fire";
    AnimState flicker{.name = "fireAnim", .length = 0.5f, .loop = true};
    // The empty name addresses the object that carries the Animator, here the flame sprite and not
    // the hazard's root.
    flicker.tracks = {Track("", AnimProperty::ScaleY, {{0, 1}, {0.15f, 1.12f}, {0.32f, 0.93f}, {0.5f, 1}}),
                      Track("", AnimProperty::ScaleX, {{0, 1}, {0.15f, 0.92f}, {0.32f, 1.05f}, {0.5f, 1}}),
                      Track("", AnimProperty::Opacity, {{0, 0.92f}, {0.25f, 1}, {0.5f, 0.92f}})};
    c->states = {flicker};
    c->defaultState = "fireAnim";
    return c;
  }();
  return controller;
}

// The beam glows while whole and dies away when broken; its emitters dim.
Controller LaserAnimation() {
  static const Controller controller = [] {
    auto c = std::make_shared<AnimController>();
    c->name = "laser";
    AnimState glow{.name = "laserAnim2", .length = 0.6f, .loop = true};
    // Besides pulsing, this state turns the beam on and restores the emitters to full opacity,
    // undoing what laserEnd leaves behind.
    glow.tracks = {Track("beam", AnimProperty::Active, {{0, 1}}, true),
                   Track("beam", AnimProperty::Opacity, {{0, 0.7f}, {0.3f, 1}, {0.6f, 0.7f}}),
                   Track("beam", AnimProperty::ScaleY, {{0, 0.85f}, {0.3f, 1.15f}, {0.6f, 0.85f}}),
                   Track("emitterA", AnimProperty::Opacity, {{0, 1}}),
                   Track("emitterB", AnimProperty::Opacity, {{0, 1}})};
    AnimState end{.name = "laserEnd", .length = 0.3f};
    // The beam is keyed off at 0.3 s, the moment its opacity and height reach 0, so the switch
    // itself doesn't show. The emitters stay visible at 0.45.
    end.tracks = {Track("beam", AnimProperty::Active, {{0, 1}, {0.3f, 0}}, true),
                  Track("beam", AnimProperty::Opacity, {{0, 1}, {0.3f, 0}}),
                  Track("beam", AnimProperty::ScaleY, {{0, 1.2f}, {0.3f, 0}}),
                  Track("emitterA", AnimProperty::Opacity, {{0, 1}, {0.3f, 0.45f}}),
                  Track("emitterB", AnimProperty::Opacity, {{0, 1}, {0.3f, 0.45f}})};
    c->states = {glow, end};
    c->defaultState = "laserAnim2";
    return c;
  }();
  return controller;
}

// A coin flips now and then.
Controller CoinAnimation() {
  static const Controller controller = [] {
    auto c = std::make_shared<AnimController>();
    c->name = "coin";
    AnimState spin{.name = "coinAnim", .length = 1.6f, .loop = true};
    // Width stands in for a turn: the face narrows to 0.12 and widens again within 0.4 s, then
    // rests for the remaining 1.2 s of the loop.
    spin.tracks = {Track("face", AnimProperty::ScaleX, {{0, 1}, {0.2f, 0.12f}, {0.4f, 1}, {1.6f, 1}})};
    c->states = {spin};
    c->defaultState = "coinAnim";
    return c;
  }();
  return controller;
}

// A pickup bobs in front of its turning glow.
Controller PickupAnimation() {
  static const Controller controller = [] {
    auto c = std::make_shared<AnimController>();
    c->name = "pickup";
    AnimState idle{.name = "pickupAnim", .length = 4.0f, .loop = true};
    // A full turn of -360 degrees looks the same as 0, so the loop has no visible seam. The icon
    // bobs twice in that time, at 1 s and 3 s.
    idle.tracks = {Track("sun", AnimProperty::Rotation, {{0, 0}, {4, -360}}),
                   Track("sun", AnimProperty::Scale, {{0, 1}, {2, 1.12f}, {4, 1}}),
                   Track("icon", AnimProperty::PositionY, {{0, 0}, {1, 0.07f}, {2, 0}, {3, 0.07f}, {4, 0}})};
    c->states = {idle};
    c->defaultState = "pickupAnim";
    return c;
  }();
  return controller;
}

// The portal's glow turns behind it.
Controller PortalAnimation() {
  static const Controller controller = [] {
    auto c = std::make_shared<AnimController>();
    c->name = "portal";
    AnimState idle{.name = "portalAnim", .length = 4.0f, .loop = true};
    idle.tracks = {Track("sun", AnimProperty::Rotation, {{0, 0}, {4, -360}}),
                   Track("sun", AnimProperty::Scale, {{0, 1}, {2, 1.12f}, {4, 1}})};
    c->states = {idle};
    c->defaultState = "portalAnim";
    return c;
  }();
  return controller;
}

// One pulse of the bomb as it fires a token.
Controller CoinBombFiring() {
  static const Controller controller = [] {
    auto c = std::make_shared<AnimController>();
    c->name = "coinBomb";
    // The pulse lasts exactly one firing interval, so it has shrunk from 1.2 back to 1 when the
    // next token is due. It neither loops nor is set as a default state.
    AnimState fire{.name = "coinBombAnim", .length = CoinBomb::kFireEvery};
    fire.tracks = {Track("", AnimProperty::Scale, {{0, 1.2f}, {CoinBomb::kFireEvery, 1}})};
    c->states = {fire};
    return c;
  }();
  return controller;
}

// --- shared parts ---------------------------------------------------------------------------------

// A saw: the root carries the animation, the collider and the behaviour; the blade turns.
template <class Hazard>
Hazard& AddSaw(Scene& s, SceneObject& root) {
  // The parameter is the behaviour to attach: Spikes for a still saw, MovingSaw or MovingSawSide
  // for the travelling ones. It is added last, once the animator, collider and blade are in place,
  // and returned so that the caller can fill in its fields.
  root.Add<Animator>(SawAnimation());
  root.Add<Collider>(ColliderShape::Circle, Vec2{values::sawSize, values::sawSize}, values::sawRadius);
  SceneObject& blade =
      MakeSprite(s, &root, "blade", "saw", {}, {values::sawSize, values::sawSize}, values::white, layers::Course, 1);
  // The order matters: SawAnimation picks these by index, 0 for the whole blade and 1 for the
  // broken one.
  blade.Get<Sprite>()->frames = {"saw", "saw_broken"};
  return root.Add<Hazard>();
}

// A moving saw's group: the rail, the two start markers and the saw that sweeps along them.
template <class Saw>
SceneObject& MakeMovingSawGroup(Scene& s, SceneObject* parent, const char* tag, float turn) {
  // The parameter is the saw's behaviour and `turn` is in degrees. Rail, markers and saw are
  // children of the group, so turning the group turns the whole path with them.
  SceneObject& group = MakeObject(s, parent, tag);
  group.tag = tag;
  group.SetLocalRotation(turn);
  // This box covers the rail's length and adds a saw's size to its height: a rail of 4 by 0.2 with
  // a saw of size 1 gives 4 by 1.2. It is separate from the circle collider on the saw itself.
  group.Add<Collider>(ColliderShape::Box, values::movingSawRail + Vec2{0, values::sawSize});
  MakeSprite(s, &group, "rail", "moving_saw_rail", {}, values::movingSawRail, values::white, layers::Course);
  // The markers are siblings of the saw, not its children, so they stay put while it moves. They
  // lie at equal distances on either side of the group's centre.
  SceneObject& point1 = MakeObject(s, &group, "point1", {-values::movingSawStartReach, 0, 0});
  SceneObject& point2 = MakeObject(s, &group, "point2", {values::movingSawStartReach, 0, 0});
  SceneObject& sawObject = MakeObject(s, &group, "saw");
  Saw& saw = AddSaw<Saw>(s, sawObject);
  // Plain pointers to objects of the same group; the saw's behaviour depends on these being set
  // here.
  saw.point1 = &point1;
  saw.point2 = &point2;
  saw.theParent = &group;
  group.Add<MovingSaw2>().theSaw = &sawObject;
  return group;
}

// A pickup: a turning glow behind a bobbing picture, tagged "powerups" for the border.
SceneObject& MakePickup(Scene& s, SceneObject* parent, const char* name, const char* picture) {
  // The caller adds the behaviour to the returned root. The child names "sun" and "icon" are used
  // by PickupAnimation, and CoinBombPickupTemplate looks them up as well.
  SceneObject& root = MakeObject(s, parent, name);
  root.tag = "powerups";
  root.Add<Collider>(ColliderShape::Circle, Vec2{values::pickupSize, values::pickupSize}, values::pickupRadius);
  root.Add<Animator>(PickupAnimation());
  MakeSprite(s, &root, "sun", "sun", {}, {values::pickupSunSize, values::pickupSunSize}, values::white.WithAlpha(0.85f),
             layers::Pickups, 0);
  MakeSprite(s, &root, "icon", picture, {}, {values::pickupSize, values::pickupSize}, values::white, layers::Pickups,
             1);
  return root;
}

}  // namespace

// --- the course objects ---------------------------------------------------------------------------

Template CoinTemplate() {
  // The picture is on a child, so the flip squeezes only the face and leaves the root, with its
  // round collider, unscaled.
  return [](Scene& s, SceneObject* parent) -> SceneObject& {
    SceneObject& root = MakeObject(s, parent, "coin");
    root.tag = "coin";
    root.Add<Collider>(ColliderShape::Circle, Vec2{values::coinSize, values::coinSize}, values::coinRadius);
    root.Add<Animator>(CoinAnimation());
    MakeSprite(s, &root, "face", "coin", {}, {values::coinSize, values::coinSize}, values::white, layers::Pickups);
    // The magnet line starts disabled, so a new coin shows none until something enables it. It is
    // put on the course layer, while the face is on the pickups layer.
    Line& line = root.Add<Line>();
    line.width = values::magnetLineWidth;
    line.color = values::magnetLine;
    line.sortingLayer = layers::Course;
    line.enabled = false;
    root.Add<Coin>();
    return root;
  };
}

// A saw that stays in place: the common saw parts with the Spikes behaviour, directly on the
// tagged root with no group or rail.
Template SawTemplate() {
  return [](Scene& s, SceneObject* parent) -> SceneObject& {
    SceneObject& root = MakeObject(s, parent, "saw");
    root.tag = "saw";
    AddSaw<Spikes>(s, root);
    return root;
  };
}

// The flame stands on its wall: the root is its foot, and the spawner turns it into the course.
Template FireTemplate() {
  return [](Scene& s, SceneObject* parent) -> SceneObject& {
    SceneObject& root = MakeObject(s, parent, "fire");
    root.tag = "fire";
    Collider& hurt = root.Add<Collider>(ColliderShape::Box, values::fireHurtBox);
    // Lifts the box by half the flame's height to share the sprite's centre. For a flame 2 high
    // both are centred 1 above the foot, even if the hurt box is smaller than the picture.
    hurt.offset = {0, values::fireSize.y * 0.5f};
    SceneObject& flame = MakeSprite(s, &root, "flame", "fire", {0, values::fireSize.y * 0.5f, 0}, values::fireSize,
                                    values::white, layers::Course, 2);
    // Animating the child rather than the root keeps the flicker from scaling the hurt box.
    flame.Add<Animator>(FireAnimation());
    root.Add<Fire>();
    return root;
  };
}

// The beam runs along the root's x axis, an emitter at either end; the spawner leans it in from
// a wall.
Template LaserTemplate() {
  return [](Scene& s, SceneObject* parent) -> SceneObject& {
    SceneObject& root = MakeObject(s, parent, "laser");
    root.tag = "laser";
    const float length = values::laserLength;
    // The box is shorter than the beam by half an emitter: with a length of 6 and emitters of 0.8
    // it is 5.6 long, so each end stops 0.2 short of the emitter's centre.
    root.Add<Collider>(ColliderShape::Box, Vec2{length - values::laserEmitterSize * 0.5f, values::laserHurtHeight});
    // The visible parts hang under their own child, which carries the Animator, because the laser
    // tracks name the beam and emitters relative to it. The collider and behaviour stay on the
    // root, outside the animation.
    SceneObject& look = MakeObject(s, &root, "look");
    MakeSprite(s, &look, "beam", "laser_beam", {}, {length, values::laserBeamHeight}, values::white, layers::Course, 1);
    const Vec2 emitter{values::laserEmitterSize, values::laserEmitterSize};
    MakeSprite(s, &look, "emitterA", "laser_emitter", {-length * 0.5f, 0, 0}, emitter, values::white, layers::Course,
               2);
    MakeSprite(s, &look, "emitterB", "laser_emitter", {length * 0.5f, 0, 0}, emitter, values::white, layers::Course, 2);
    look.Add<Animator>(LaserAnimation());
    root.Add<Laser>();
    return root;
  };
}

// Unturned, so the rail lies along the parent's x axis, with point1 at its negative end and point2
// at its positive end.
Template MovingSawTemplate() {
  return [](Scene& s, SceneObject* parent) -> SceneObject& {
    return MakeMovingSawGroup<MovingSaw>(s, parent, "movingSaw", 0);
  };
}

// Turned a quarter: the group's x axis, along which the saw turns back, runs upwards.
Template MovingSawSideTemplate() {
  return [](Scene& s, SceneObject* parent) -> SceneObject& {
    // With this turn point1 becomes the lower marker and point2 the upper one.
    return MakeMovingSawGroup<MovingSawSide>(s, parent, "movingSawSide", 90);
  };
}

// The common pickup with the boost behaviour; tag, collider and idle animation come from
// MakePickup.
Template BoostPickupTemplate() {
  return [](Scene& s, SceneObject* parent) -> SceneObject& {
    SceneObject& root = MakePickup(s, parent, "boost", "boost_pickup");
    root.Add<BoostPickup>();
    return root;
  };
}

// The bomb's picture swells with each token it fires.
Template CoinBombPickupTemplate() {
  return [](Scene& s, SceneObject* parent) -> SceneObject& {
    SceneObject& root = MakePickup(s, parent, "coinBomb", "coin_bomb_pickup");
    CoinBomb& bomb = root.Add<CoinBomb>();
    bomb.coinsToSpawn = values::coinBombTokens;
    // Both lookups rely on the child names given in MakePickup, and the icon is dereferenced
    // straight away, so it must be found.
    bomb.theSun = root.FindChild("sun");
    SceneObject* icon = root.FindChild("icon");
    // The icon now has two animators acting on it: the root's moves it up and down, this one
    // scales it. They drive different properties, so neither overwrites the other. This one starts
    // disabled, so the pulse doesn't play while the bomb is just lying on the course.
    bomb.anim = &icon->Add<Animator>(CoinBombFiring());
    bomb.anim->enabled = false;
    return root;
  };
}

// Differs from the boost pickup only in its name, picture and behaviour.
Template MagnetPickupTemplate() {
  return [](Scene& s, SceneObject* parent) -> SceneObject& {
    SceneObject& root = MakePickup(s, parent, "magnet", "magnet_pickup");
    root.Add<CoinMagnet>();
    return root;
  };
}

// Built without MakePickup because its picture is on the root itself and doesn't bob; only the
// glow is a child to be animated. It still carries the "powerups" tag and the pickups' collider
// radius, though its picture has its own size.
Template PortalPurpleTemplate() {
  return [](Scene& s, SceneObject* parent) -> SceneObject& {
    SceneObject& root = MakeObject(s, parent, "portalPurple");
    root.tag = "powerups";
    root.Add<Collider>(ColliderShape::Circle, Vec2{values::portalSize, values::portalSize}, values::pickupRadius);
    root.Add<Animator>(PortalAnimation());
    SceneObject& sun = MakeSprite(s, &root, "sun", "sun", {}, {values::pickupSunSize, values::pickupSunSize},
                                  values::white.WithAlpha(0.85f), layers::Pickups, 0);
    AddSprite(root, "portal_purple", {values::portalSize, values::portalSize}, values::white, layers::Pickups, 1);
    root.Add<LevelPortal>().theSun = &sun;
    return root;
  };
}

}  // namespace updraft
