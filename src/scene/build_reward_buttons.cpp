#include <memory>
#include <string>

#include "audio_ui/button.hpp"
#include "game_flow/game_manager.hpp"
#include "monetisation/ad_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/render/text_label.hpp"
#include "rewards/toy_timer_manager.hpp"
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

// A reward button with what its timer shows: the glow while the reward is free, the dark cover
// and the countdown while it waits, and the advert badge.
struct RewardSpot {
  SceneObject* glow;
  SceneObject* dark;
  SceneObject* countdown;
  TextLabel* text;
  SceneObject* badge;
  Animator* shake;
};

RewardSpot MakeRewardSpot(Scene& scene, SceneObject* parent, std::string name, Vec3 at, const ButtonLook& look,
                          std::string operation, Callback onClick) {
  SceneObject& spot = MakeObject(scene, parent, name, at);
  SceneObject& glow = MakeSprite(scene, &spot, name + "Sun", "shape:circle", {}, values::rewardButtonSize * 1.45f,
                                 values::gold.WithAlpha(0.55f), layers::Ui + 1);
  MakeButton(scene, &spot, name + "Btn", {}, look, std::move(operation), std::move(onClick));
  SceneObject& dark = MakeSprite(scene, &spot, name + "Dark", "shape:circle", {}, values::rewardButtonSize * 0.98f,
                                 values::dim, layers::Ui + 4);
  SceneObject& countdown = MakeObject(scene, &spot, name + "Timer", {0, -0.72f, 0});
  TextLabel& text = MakeOutlinedLabel(scene, &countdown, name + "TimerText", "", {}, 0.26f, layers::UiFront);
  SceneObject& badge = MakeSprite(scene, &spot, name + "Ad", "icon_video", {0.38f, 0.38f, 0}, {0.42f, 0.42f},
                                  values::white, layers::Ui + 5);
  badge.SetActive(false);
  return {&glow, &dark, &countdown, &text, &badge, &countdown.Add<Animator>(ShakeTimer())};
}

}  // namespace

// The main menu's way to the rewards: the wheel and the toy machine (each with its glow when
// free, its countdown and dark cover while it waits, and its advert badge), the advert offer of
// gems or the chest, and the settings.
void SceneBuilder::BuildRewardButtons() {
  SceneObject* bottom = gm->mainMenu->FindChild("bottom");
  const RewardSpot wheel =
      MakeRewardSpot(scene, bottom, "wheelMenu", values::wheelMenuButtonSpot,
                     RewardLook("icon_wheel", values::white, values::rewardButtonSize), "GameManager.BringWheel",
                     [gm = gm] { gm->BringWheel(); });
  gm->wheelAd = wheel.badge;
  if (WheelTimerManager* timer = scene.Find<WheelTimerManager>()) {
    timer->sun = wheel.glow;
    timer->darkWheelHide = wheel.dark;
    timer->timerHide = wheel.countdown;
    timer->timerText = wheel.text;
    timer->anim = wheel.shake;
  }
  const RewardSpot toy =
      MakeRewardSpot(scene, bottom, "toyMachineMenu", values::toyMenuButtonSpot,
                     RewardLook("icon_gift", values::gold, values::rewardButtonSize), "GameManager.BringToyMachine",
                     [gm = gm] { gm->BringToyMachine(); });
  gm->toyAd = toy.badge;
  if (ToyTimerManager* timer = scene.Find<ToyTimerManager>()) {
    timer->glow = toy.glow;
    timer->darkCover = toy.dark;
    timer->timerHide = toy.countdown;
    timer->timerText = toy.text;
    timer->anim = toy.shake;
  }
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
