#include <memory>

#include "game_flow/effect_pools.hpp"
#include "game_flow/game_manager.hpp"
#include "hazards/gate.hpp"
#include "hazards/level_ship.hpp"
#include "pickups/coin_bomb_coin.hpp"
#include "pickups/coin_magnet_in_player.hpp"
#include "platform/anim/animator.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/text_label.hpp"
#include "player/player_controller.hpp"
#include "player/tilt_hint.hpp"
#include "scene/animations.hpp"
#include "scene/layers.hpp"
#include "scene/scene_builder.hpp"
#include "scene/scene_values.hpp"
#include "scene/ui_kit.hpp"

namespace updraft {
namespace {

using animations::Track;
using Controller = std::shared_ptr<const AnimController>;

// A token turns as it flies.
Controller TokenSpin() {
  static const Controller controller = [] {
    auto c = std::make_shared<AnimController>();
    c->name = "coinBombCoin";
    AnimState spin{.name = "coinAnim", .length = 0.5f, .loop = true};
    spin.tracks = {Track("face", AnimProperty::ScaleX, {{0, 1}, {0.25f, 0.2f}, {0.5f, 1}})};
    c->states = {spin};
    c->defaultState = "coinAnim";
    return c;
  }();
  return controller;
}

// The phone and the stick of the tilt hint rock from side to side while they show.
Controller PhoneTiltRock() {
  static const Controller controller = animations::Looping(
      "phoneTilt", "tilt", 1.2f, Track("", AnimProperty::Rotation, {{0, 0}, {0.3f, 22}, {0.9f, -22}, {1.2f, 0}}));
  return controller;
}

// The keys of the tilt hint sway the way they steer.
Controller TiltKeysSway() {
  static const Controller controller = animations::Looping(
      "tiltKeys", "tilt", 1.2f, Track("", AnimProperty::PositionX, {{0, 0}, {0.3f, 0.18f}, {0.9f, -0.18f}, {1.2f, 0}}));
  return controller;
}

// What steers during a boost: a phone to tilt, a gamepad's stick, or the arrow and A / D keys.
SceneObject& MakeTiltHint(Scene& s, SceneObject* parent) {
  SceneObject& root = MakeObject(s, parent, "phoneTilt", values::phoneTiltSpot, false);
  TiltHint& hint = root.Add<TiltHint>();
  hint.phone = &MakeSprite(s, &root, "phone", "phone_tilt", {}, values::phoneTiltSize, values::white, layers::UiFront);
  hint.phone->Add<Animator>(PhoneTiltRock());
  hint.stick =
      &MakeSprite(s, &root, "stick", "gamepad_stick", {}, values::phoneTiltSize, values::white, layers::UiFront);
  hint.stick->Add<Animator>(PhoneTiltRock());
  hint.keys = &MakeObject(s, &root, "keys");
  MakeOutlinedLabel(s, hint.keys, "arrows", "\u2190  \u2192", {}, values::tiltKeysHeight, layers::UiFront);
  MakeOutlinedLabel(s, hint.keys, "letters", "or  A / D", values::tiltKeysCaptionSpot, values::tiltKeysCaptionHeight,
                    layers::UiFront);
  hint.keys->Add<Animator>(TiltKeysSway());
  return root;
}

Controller GateSpin() {
  static const Controller controller = [] {
    auto c = std::make_shared<AnimController>();
    c->name = "gate";
    AnimState spin{.name = "gateAnim", .length = 3.0f, .loop = true};
    spin.tracks = {Track("look", AnimProperty::Rotation, {{0, 0}, {3.0f, -360}})};
    c->states = {spin};
    c->defaultState = "gateAnim";
    return c;
  }();
  return controller;
}

// A coin-bomb token: a coin with its worth written on it when that is more than one.
SceneObject& MakeToken(Scene& s, SceneObject* parent) {
  SceneObject& root = MakeObject(s, parent, "coinsBombCoin");
  MakeSprite(s, &root, "face", "coin", {}, values::coinBombTokenSize, values::white, layers::Effects, 5);
  TextLabel& worth =
      MakeLabel(s, &root, "coinsNumText", "", {0.32f, 0.2f, 0}, 0.28f, values::white, layers::Effects, TextAlign::Left);
  worth.outline = values::ink;
  worth.outlineWidth = 0.03f;
  worth.order = 6;
  root.Add<Animator>(TokenSpin());
  root.Add<CoinBombCoin>().coinsNumText = &worth;
  return root;
}

SceneObject& MakeGate(Scene& s, const char* name, Vec3 at) {
  SceneObject& root = MakeObject(s, nullptr, name, at);
  root.tag = "gate";
  root.Add<Collider>(ColliderShape::Circle, values::gateSize, values::gateRadius);
  MakeSprite(s, &root, "look", "gate", {}, values::gateSize, values::white, layers::Pickups, 2);
  root.Add<Animator>(GateSpin());
  return root;
}

}  // namespace

// The power-ups' own pieces: the coin-bomb token, the magnet's reach on each character, the
// tilt hint of the boost, and the level ship and the gates that stand on the course.
void SceneBuilder::BuildPowerUps() {
  gm->effectPools->coinsBombCoin = [](Scene& s, SceneObject* parent) -> SceneObject& { return MakeToken(s, parent); };

  for (PlayerController* player : gm->players) {
    if (!player->magnet) continue;
    const float reach = values::magnetReach;
    player->magnet->Add<Collider>(ColliderShape::Circle, Vec2{2 * reach, 2 * reach}, reach);
    player->magnet->Add<CoinMagnetInPlayer>();
  }

  SceneObject& tilt = MakeTiltHint(scene, ui);
  gm->phoneTilt = &tilt;
  Menu("phoneTilt", &tilt);

  SceneObject& shipTrigger = MakeObject(scene, nullptr, "levelShip", values::levelShipSpot);
  shipTrigger.tag = "levelShip";
  shipTrigger.Add<Collider>(ColliderShape::Circle, values::levelShipSize, values::levelShipRadius);
  LevelShip& ship = shipTrigger.Add<LevelShip>();
  ship.lvlNumber = values::levelShipLevel;
  ship.ship = &MakeSprite(scene, &shipTrigger, "ship", "level_ship", {}, values::levelShipSize, values::white,
                          layers::Pickups, 3);

  SceneObject& entry = MakeGate(scene, "gateEntry", values::gateEntrySpot);
  SceneObject& exit = MakeGate(scene, "gateExit", values::gateExitSpot);
  entry.Add<Gate>().portal2 = &exit;
  exit.Add<Gate>();
}

}  // namespace updraft
