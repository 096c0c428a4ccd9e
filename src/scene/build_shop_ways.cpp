#include "audio_ui/button.hpp"
#include "game_flow/game_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/sprite.hpp"
#include "scene/animations.hpp"
#include "scene/layers.hpp"
#include "scene/scene_builder.hpp"
#include "scene/scene_values.hpp"
#include "scene/ui_kit.hpp"
#include "shops/buy_something_pooling.hpp"
#include "shops/fall_from_buy_effect.hpp"

namespace updraft {
namespace {

// A coin turning about its upright axis.
std::shared_ptr<const AnimController> CoinSpin() {
  static const auto controller = [] {
    auto c = std::make_shared<AnimController>();
    c->name = "buyCoinFalling";
    AnimState spin{.name = "coinAnim", .length = 0.5f, .loop = true};
    spin.tracks.push_back(animations::Track("", AnimProperty::ScaleX, {{0, 1}, {0.25f, 0.15f}, {0.5f, 1}}));
    c->states = {spin};
    c->defaultState = "coinAnim";
    return c;
  }();
  return controller;
}

SceneObject& BuyCoinFalling(Scene& scene, SceneObject* parent) {
  // Made inactive: a particle draws its throw when it is taken, and the pool fills at start.
  SceneObject& o = MakeObject(scene, parent, "buyCoinFalling", {}, false);
  AddSprite(o, "coin_icon", values::buyShowerCoinSize, values::white, layers::Wipe - 1);
  AddThrownBody(o, values::buyShowerGravityScale);
  o.Add<Animator>(CoinSpin());
  o.Add<FallFromBuyEffect>();
  return o;
}

// The wallet's "+" turned into a button: it opens the coins page.
void MakePlusButton(SceneObject& plus, std::string operation, Callback call) {
  plus.Add<Collider>(ColliderShape::Circle, Vec2{0.46f, 0.46f}, 0.3f);
  plus.Add<Button>().Bind(std::move(operation), std::move(call));
}

}  // namespace

// The ways into the coins page beside the wallet's coins, and the coin and gem shower.
void SceneBuilder::BuildShopWays() {
  GameManager* g = gm;
  if (gm->buyMoreCoinsBtn) MakePlusButton(*gm->buyMoreCoinsBtn, "GameManager.BringCoinsShop", [g] { g->BringCoinsShop(); });
  if (SceneObject* bar = gm->buyMoreCoinsBtn ? gm->buyMoreCoinsBtn->Parent() : nullptr) {
    SceneObject& other = MakeSprite(scene, bar, "moreCoinsBtnFromOtherMenu", "shape:circle",
                                    gm->buyMoreCoinsBtn->LocalPosition(), {0.46f, 0.46f}, values::playGreen, layers::Ui);
    MakeLabel(scene, &other, "plus", "+", {0, 0.02f, 0}, 0.36f, values::white, layers::UiFront);
    MakePlusButton(other, "GameManager.FromSomeMenuToCoinsMenu", [g] { g->FromSomeMenuToCoinsMenu(); });
    other.SetActive(false);
    gm->moreCoinsBtnFromOtherMenu = &other;
  }

  // Under the interface: the shower falls over the menus that give coins and gems.
  BuySomethingPooling& shower = MakeObject(scene, ui, "BuySomethingPooling").Add<BuySomethingPooling>();
  shower.buyCoinFalling = BuyCoinFalling;
  shower.howManySpawns = values::buyShowerParticles;
  shower.coinImage = "coin_icon";
  shower.gemImage = "gem";
}

}  // namespace updraft
