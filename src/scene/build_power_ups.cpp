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

// The tilt hint rocks from side to side while it shows.
Controller PhoneTiltRock() {
  static const Controller controller = [] {
    auto c = std::make_shared<AnimController>();
    c->name = "phoneTilt";
    AnimState rock{.name = "tilt", .length = 1.2f, .loop = true};
    rock.tracks = {Track("", AnimProperty::Rotation, {{0, 0}, {0.3f, 22}, {0.9f, -22}, {1.2f, 0}})};
    c->states = {rock};
    c->defaultState = "tilt";
    return c;
  }();
  return controller;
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

  SceneObject& tilt = MakeSprite(scene, ui, "phoneTilt", "phone_tilt", values::phoneTiltSpot, values::phoneTiltSize,
                                 values::white, layers::UiFront);
  tilt.Add<Animator>(PhoneTiltRock());
  tilt.SetActive(false);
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
