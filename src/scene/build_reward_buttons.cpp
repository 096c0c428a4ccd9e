#include <memory>

#include "audio_ui/button.hpp"
#include "game_flow/game_manager.hpp"
#include "monetisation/ad_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/render/text_label.hpp"
#include "rewards/wheel_timer_manager.hpp"
#include "scene/animations.hpp"
#include "scene/layers.hpp"
#include "scene/scene_builder.hpp"
#include "scene/scene_values.hpp"
#include "scene/ui_kit.hpp"

namespace updraft {
namespace {

using animations::Track;

// The wheel's countdown shakes when the wheel is pressed before its time.
std::shared_ptr<const AnimController> ShakeTimer() {
  static const auto controller = [] {
    auto c = std::make_shared<AnimController>();
    c->name = "wheelTimer";
    AnimState idle{.name = "idle", .length = 0.1f};
    idle.tracks.push_back(Track("", AnimProperty::Rotation, {{0, 0}}));
    AnimState shake{.name = "shakeTimer", .length = 0.4f};
    shake.tracks.push_back(Track("", AnimProperty::Rotation, {{0, 0}, {0.07f, 9}, {0.17f, -9}, {0.27f, 6}, {0.4f, 0}}));
    shake.next = "idle";
    c->states = {idle, shake};
    c->defaultState = "idle";
    return c;
  }();
  return controller;
}

ButtonLook RewardLook(const char* icon, Color color, Vec2 size) {
  ButtonLook look;
  look.icon = icon;
  look.size = size;
  look.iconSize = size * 0.6f;
  look.color = color;
  look.layer = layers::Ui + 2;
  return look;
}

}  // namespace

// The main menu's way to the rewards: the wheel (its glow when a spin is free, its countdown
// and dark cover while it waits, and the advert badge), the toy machine and the settings.
void SceneBuilder::BuildRewardButtons() {
  SceneObject* bottom = gm->mainMenu->FindChild("bottom");
  WheelTimerManager* timer = gm->wheelTimerManager ? gm->wheelTimerManager : scene.Find<WheelTimerManager>();

  SceneObject& wheelSpot = MakeObject(scene, bottom, "wheelMenu", values::wheelMenuButtonSpot);
  SceneObject& glow = MakeSprite(scene, &wheelSpot, "wheelSun", "shape:circle", {}, values::rewardButtonSize * 1.45f,
                                 values::gold.WithAlpha(0.55f), layers::Ui + 1);
  MakeButton(scene, &wheelSpot, "wheelMenuBtn", {}, RewardLook("icon_wheel", values::white, values::rewardButtonSize),
             "GameManager.BringWheel", [gm = gm] { gm->BringWheel(); });
  SceneObject& dark = MakeSprite(scene, &wheelSpot, "darkWheel", "shape:circle", {}, values::rewardButtonSize * 0.98f,
                                 values::dim, layers::Ui + 4);
  SceneObject& countdown = MakeObject(scene, &wheelSpot, "wheelTimer", {0, -0.72f, 0});
  TextLabel& text = MakeOutlinedLabel(scene, &countdown, "timerText", "", {}, 0.26f, layers::UiFront);
  SceneObject& badge = MakeSprite(scene, &wheelSpot, "wheelAd", "icon_video", {0.38f, 0.38f, 0}, {0.42f, 0.42f},
                                  values::white, layers::Ui + 5);
  badge.SetActive(false);
  gm->wheelAd = &badge;
  if (timer) {
    timer->sun = &glow;
    timer->darkWheelHide = &dark;
    timer->timerHide = &countdown;
    timer->timerText = &text;
    timer->anim = &countdown.Add<Animator>(ShakeTimer());
  }

  MakeButton(scene, bottom, "toyMachineBtn", values::toyMenuButtonSpot,
             RewardLook("icon_gift", values::gold, values::rewardButtonSize), "GameManager.BringToyMachine",
             [gm = gm] { gm->BringToyMachine(); });
  SceneObject* top = gm->mainMenu->FindChild("top");
  // One advert offer at a time in the same place: the free gems while they are due, otherwise the
  // chest; neither while no advert is ready.
  AdManager* ads = scene.Find<AdManager>();
  Button& chest = MakeButton(scene, top, "chestAdBtn", values::chestBadgeSpot,
                             RewardLook("icon_chest", values::gold, values::settingsButtonSize), "AdManager.ShowChestAd",
                             [ads] {
                               if (ads) ads->ShowChestAd();
                             });
  chest.Object().SetActive(false);
  gm->chestAd = &chest.Object();
  Button& gems = MakeButton(scene, top, "gemAdBtn", values::chestBadgeSpot,
                            RewardLook("gem", values::gemViolet, values::settingsButtonSize), "AdManager.ShowGemAd",
                            [ads] {
                              if (ads) ads->ShowGemAd();
                            });
  MakeSprite(scene, &gems.Object(), "video", "icon_video", {0.28f, -0.26f, 0}, {0.32f, 0.32f}, values::white,
             layers::Ui + 5);
  gems.Object().SetActive(false);
  gm->gemAd = &gems.Object();
  MakeButton(scene, top, "settingsBtn", values::settingsButtonSpot,
             RewardLook("icon_settings", values::menuLilac, values::settingsButtonSize), "GameManager.BringSettings",
             [gm = gm] { gm->BringSettings(); });
}

}  // namespace updraft
