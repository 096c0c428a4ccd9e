#include <cmath>
#include <numbers>
#include <string>

#include "audio_ui/button.hpp"
#include "game_flow/game_manager.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/text_label.hpp"
#include "rewards/wheel.hpp"
#include "rewards/wheel_slot.hpp"
#include "scene/layers.hpp"
#include "scene/scene_builder.hpp"
#include "scene/scene_values.hpp"
#include "scene/ui_kit.hpp"

namespace updraft {
namespace {

// Under the death menu, which shows the prize over the wheel, and over the shared backdrop.
constexpr int kWheel = layers::ShopPage + 2;
constexpr int kWheelFront = layers::ShopPage + 4;

// Sector 0 is at the top, the others anticlockwise, as the wheel's picture draws them.
Vec3 OnRim(int sector, float reach, float degreesOff = 0) {
  const float degrees = 90.0f + 45.0f * static_cast<float>(sector) + degreesOff;
  const float angle = degrees * std::numbers::pi_v<float> / 180.0f;
  return {reach * std::cos(angle), reach * std::sin(angle), 0};
}

// Each slot is a small trigger on the rim with its prize written on its sector. The trigger sits
// ahead of the sector's middle by as far as the wheel turns after a slot stops it, so the arrow
// comes to rest in the middle of the sector that won; and at rest no trigger touches the arrow,
// so opening the screen pays nothing.
void BuildSlots(Scene& scene, SceneObject& disc) {
  for (int i = 0; i < 8; ++i) {
    SceneObject& slot = MakeObject(scene, &disc, "wheelSlot" + std::to_string(i),
                                   OnRim(i, values::wheelSlotReach, -values::wheelStopDegrees));
    slot.Add<Collider>(ColliderShape::Circle, Vec2{}, values::wheelSlotRadius);
    slot.Add<WheelSlot>().prize = values::wheelPrizes[i];
    MakeOutlinedLabel(scene, &disc, "prize" + std::to_string(i), std::to_string(values::wheelPrizes[i]),
                      OnRim(i, values::wheelPrizeReach), 0.34f, kWheel + 1);
  }
}

// The death menu doubles as the wheel's result panel: its run parts (and its way to the upgrades
// page) go into five groups the panel hides, and a sixth, hidden until then, says what was won
// over the coin amount.
void BuildResultParts(Scene& scene, GameManager& gm) {
  SceneObject* card = gm.deadMenu ? gm.deadMenu->FindChild("card") : nullptr;
  if (!card) return;
  auto group = [&](const char* name, std::initializer_list<const char*> parts) {
    SceneObject& holder = MakeObject(scene, card, name);
    for (const char* part : parts)
      if (SceneObject* o = card->FindChild(part)) o->SetParent(&holder);
    return &holder;
  };
  gm.wheelS1 = group("wheelS1", {"ribbon"});
  gm.wheelS2 = group("wheelS2", {"scoreCaption"});
  gm.wheelS3 = group("wheelS3", {"scoreText2"});
  gm.wheelS4 = group("wheelS4", {"bestStar", "bestCaption", "newHighScoreText2", "levelBar"});
  // The way to the upgrades page hangs under the menu itself, not the card.
  SceneObject& ways = MakeObject(scene, gm.deadMenu, "wheelS6");
  if (SceneObject* upgrades = gm.deadMenu->FindChild("upgradesBtn")) upgrades->SetParent(&ways);
  gm.wheelS6 = &ways;
  SceneObject& won = MakeSprite(scene, card, "wheelS5", "panel_header", {0, 2.05f, 0}, {4.0f, 1.0f}, values::white,
                                layers::PanelFront);
  MakeLabel(scene, &won, "title", "YOU WON", {0, 0.1f, 0}, 0.42f, values::playGreen, layers::PanelFront + 1);
  MakeLabel(scene, card, "wonCaption", "coins from the wheel", {0, 0.9f, 0}, 0.3f, values::ink, layers::PanelFront)
      .Object()
      .SetParent(&won);
  won.SetActive(false);
  gm.wheelS5 = &won;
}

}  // namespace

// The prize wheel's screen: the wheel under a fixed arrow, the spin and leave buttons.
void SceneBuilder::BuildWheel() {
  SceneObject& screen = MakeObject(scene, ui, "wheel", {}, false);
  gm->wheel = &screen;
  Menu("wheel", &screen);
  MakeOutlinedLabel(scene, &screen, "title", "Prize wheel", {0, 3.75f, 0}, 0.6f, kWheelFront);

  SceneObject& disc = MakeSprite(scene, &screen, "wheelDisc", "wheel", values::wheelSpot,
                                 {values::wheelSize, values::wheelSize}, values::white, kWheel);
  disc.Add<Collider>(ColliderShape::Circle, Vec2{}, values::wheelSize * 0.5f);
  Wheel& wheel = disc.Add<Wheel>();
  gm->wheel2 = &wheel;
  wheel.centerPosition = &disc;
  BuildSlots(scene, disc);

  const Vec3 arrowAt = values::wheelSpot + Vec3{0, values::wheelSlotReach, 0};
  SceneObject& arrow =
      MakeSprite(scene, &screen, "wheelArrow", "wheel_arrow", arrowAt + Vec3{0, 0.38f, 0}, {0.6f, 0.8f}, values::white,
                 kWheelFront);
  SceneObject& arrowTip = MakeObject(scene, &screen, "wheelArrowTip", arrowAt);
  arrowTip.tag = "wheelArrow";
  arrowTip.Add<Collider>(ColliderShape::Circle, Vec2{}, values::wheelSlotRadius);
  (void)arrow;

  SceneObject& buttons = MakeObject(scene, &screen, "wheelMenu");
  ButtonLook spin = WideButtonLook(values::playGreen, "SPIN", values::wheelButtonSize);
  spin.layer = kWheelFront;
  ButtonLook later = WideButtonLook(values::coral, "Later", values::wheelButtonSize * 0.8f);
  later.layer = kWheelFront;
  gm->wheelMenu = &buttons;
  wheel.wheelBtn = &MakeButton(scene, &buttons, "wheelBtn", {0, values::wheelSpinY, 0},
                               spin, "Wheel.StartWheel",
                               [&wheel] { wheel.StartWheel(); })
                        .Object();
  wheel.exitWheelBtn = &MakeButton(scene, &buttons, "exitWheelBtn", {0, values::wheelExitY, 0},
                                   later, "GameManager.FromWheelToMenuWithoutPrize",
                                   [gm = gm] { gm->FromWheelToMenuWithoutPrize(); })
                            .Object();

  gm->continueBtn = &MakeButton(scene, gm->deadMenu, "continueBtn", {0, -2.9f, 0},
                                WideButtonLook(values::playGreen, "Continue", values::wheelButtonSize),
                                "GameManager.FromWheelToMenu", [gm = gm] { gm->FromWheelToMenu(); })
                         .Object();
  gm->continueBtn->SetActive(false);
  BuildResultParts(scene, *gm);
}

}  // namespace updraft
