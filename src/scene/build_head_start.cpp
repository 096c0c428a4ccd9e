#include "audio_ui/button.hpp"
#include "game_flow/game_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/text_label.hpp"
#include "scene/animations.hpp"
#include "scene/layers.hpp"
#include "scene/scene_builder.hpp"
#include "scene/scene_values.hpp"
#include "scene/ui_kit.hpp"
#include "shops/head_start_manager.hpp"
#include "shops/upgrades_shop_manager.hpp"

namespace updraft {
namespace {

using animations::Track;

// The offer pops up from below when it opens and drops away once it is answered.
std::shared_ptr<const AnimController> HeadStartAnimation() {
  static const auto controller = [] {
    auto c = std::make_shared<AnimController>();
    c->name = "headStart";
    AnimState in{.name = "headStartIn", .length = 0.3f};
    in.tracks.push_back(Track("body", AnimProperty::PositionY, {{0, -6}, {0.22f, 0.15f}, {0.3f, 0}}));
    in.tracks.push_back(Track("body", AnimProperty::Scale, {{0, 0.8f}, {0.22f, 1.04f}, {0.3f, 1}}));
    AnimState go{.name = "headStartGo", .length = 0.35f};
    go.tracks.push_back(Track("body", AnimProperty::PositionY, {{0, 0}, {0.1f, 0.25f}, {0.35f, -7}}));
    go.tracks.push_back(Track("body", AnimProperty::Scale, {{0, 1}, {0.1f, 1.05f}, {0.35f, 0.8f}}));
    c->states = {in, go};
    c->defaultState = "headStartIn";
    return c;
  }();
  return controller;
}

TextLabel& PanelLabel(Scene& scene, SceneObject* parent, std::string name, std::string_view text, Vec3 at,
                      float height, TextAlign align = TextAlign::Centre) {
  return MakeOutlinedLabel(scene, parent, std::move(name), text, at, height, layers::PanelFront, align);
}

ButtonLook OfferButton(Color color, std::string caption) {
  return WideButtonLook(color, std::move(caption), {2.5f, 0.83f});
}

}  // namespace

// The head-start offer: the stored count, the banked coins, the use or buy button and the bar
// that rises while the offer lasts. The manager sits on an object of its own that stays
// active, after the swipe input so that it reads this frame's tap.
void SceneBuilder::BuildHeadStart() {
  SceneObject& holder = MakeObject(scene, nullptr, "HeadStartManager");
  HeadStartManager& offer = holder.Add<HeadStartManager>();
  // The coin totals of the in-run menus are kept by the upgrades shop.
  UpgradesShopManager& shop = MakeObject(scene, nullptr, "UpgradesShopManager").Add<UpgradesShopManager>();
  gm->upgradesShop2 = &shop;

  SceneObject& menu = MakeObject(scene, ui, "headStartMenu", {0, values::headStartPanelY, 0}, false);
  gm->headStartMenu = &menu;
  Menu("headStartMenu", &menu);
  offer.anim = &menu.Add<Animator>(HeadStartAnimation());
  SceneObject& body = MakeObject(scene, &menu, "body");

  SceneObject& panel =
      MakeSprite(scene, &body, "panel", "panel", {}, values::headStartPanelSize, values::menuColor1, layers::Panel, 1);
  gm->headStartImage = panel.Get<Sprite>();
  const float top = values::headStartPanelSize.y * 0.5f;
  SceneObject& header = MakeSprite(scene, &body, "header", "panel_header", {0, top, 0}, values::menuHeaderSize,
                                   values::menuHeaderColor1, layers::Panel, 2);
  gm->headStartHeaderImage = header.Get<Sprite>();
  PanelLabel(scene, &header, "title", "Head start", {0, 0.1f, 0}, 0.48f);

  MakeSprite(scene, &body, "icon", "icon_head_start", {-1.3f, 0.45f, 0}, {1.05f, 1.05f}, values::white,
             layers::PanelFront);
  // Two rows beside the icon, the stored count over the banked coins, so that each number has
  // the width up to the timer bar to itself.
  offer.headStartsText =
      &PanelLabel(scene, &body, "headStartsText", "x0", {-0.6f, 0.72f, 0}, 0.42f, TextAlign::Left);
  offer.headStartsText->maxWidth = values::headStartNumberMaxWidth;
  MakeSprite(scene, &body, "coinIcon", "coin_icon", {-0.42f, 0.16f, 0}, {0.38f, 0.38f}, values::white,
             layers::PanelFront);
  shop.headstartTotalCoins =
      &PanelLabel(scene, &body, "headstartTotalCoins", "0", {-0.15f, 0.16f, 0}, 0.34f, TextAlign::Left);
  shop.headstartTotalCoins->maxWidth = values::headStartNumberMaxWidth - 0.45f;

  const Vec3 buttonAt{-0.3f, -0.6f, 0};
  offer.useBtn = &MakeButton(scene, &body, "useBtn", buttonAt, OfferButton(values::mint, "Use"),
                             "HeadStartManager.UseHeadStart", [&offer] { offer.UseHeadStart(); })
                      .Object();
  Button& buy = MakeButton(scene, &body, "buyBtn", buttonAt, OfferButton(values::playGreen, ""),
                           "HeadStartManager.BuyHeadStart", [&offer] { offer.BuyHeadStart(); });
  offer.buyBtn = &buy.Object();
  SceneObject* buyFace = buy.Object().FindChild("face");
  MakeSprite(scene, buyFace, "coin", "coin_icon", {-0.45f, 0.03f, 0}, {0.42f, 0.42f}, values::white, layers::PanelFront,
             2);
  offer.coinsToBuyHeadStartText = &MakeLabel(scene, buyFace, "coinsToBuyHeadStartText", "", {-0.18f, 0.03f, 0}, 0.38f,
                                             values::white, layers::PanelFront + 1, TextAlign::Left);
  offer.coinsToBuyHeadStartText->SetText(std::to_string(values::headStartPrice));

  // The bar rises 0.445 in its holder's units; the holder is stretched so that this fills the
  // track, and the track clips the bar.
  const float trackBottom = -values::headStartTrackHeight * 0.5f;
  const Vec3 trackAt{1.78f, -0.15f, 0};
  SceneObject& track = MakeSprite(scene, &body, "barTrack", "shape:roundrect", trackAt,
                                  {values::headStartTrackWidth, values::headStartTrackHeight},
                                  values::headStartTrackColor, layers::PanelFront);
  track.Get<Sprite>()->corner = values::headStartTrackWidth * 0.5f;
  const float stretch = values::headStartTrackHeight / HeadStartManager::kBarRise;
  SceneObject& barHolder = MakeObject(scene, &body, "barHolder", {trackAt.x, trackAt.y + trackBottom * 2, 0});
  barHolder.SetLocalScale({1, stretch, 1});
  SceneObject& bar = MakeSprite(scene, &barHolder, "bar", "shape:rect", {0, values::headStartBarStartY, 0},
                                {values::headStartTrackWidth, HeadStartManager::kBarRise}, values::headStartBarColor,
                                layers::PanelFront, 1);
  Sprite& fill = *bar.Get<Sprite>();
  fill.masked = true;
  fill.maskSize = {values::headStartTrackWidth, values::headStartTrackHeight};
  offer.bar = &bar;
  offer.barFill = &fill;
  offer.barTrack = &track;
}

}  // namespace updraft
