/*
 * Builds the reward screen under the UI root, gives the game manager a pointer to it and registers
 * it as a menu. One looping controller moves the parts by child name, so the names in its tracks
 * and those given to the objects have to agree. A tap on the covering area goes to the purchaser,
 * which closes the screen. The purchaser is looked up once, during the build, so it has to be in
 * the scene by then for the tap to do anything.
 */
#include <memory>
#include <string>

#include "audio_ui/button.hpp"
#include "game_flow/game_manager.hpp"
#include "monetisation/purchaser.hpp"
#include "platform/anim/animator.hpp"
#include "platform/physics/collider.hpp"
#include "scene/animations.hpp"
#include "scene/layers.hpp"
#include "scene/scene_builder.hpp"
#include "scene/scene_values.hpp"
#include "scene/ui_kit.hpp"

namespace updraft {
namespace {

using animations::Track;

// The two gems bob out of step while the glow behind them breathes.
std::shared_ptr<const AnimController> GemRewardLooks() {
  // Built on the first call and shared afterwards; it is const, so no screen can alter it for
  // another.
  static const auto controller = [] {
    auto c = std::make_shared<AnimController>();
    c->name = "gemReward";
    AnimState idle{.name = "idle", .length = 2.4f, .loop = true};
    // The first and last keys of each track are equal, so the loop has no jump. At 1.2 s the left
    // gem is at its top, 0.15, while the right one is at 0.
    idle.tracks.push_back(Track("gemLeft", AnimProperty::PositionY, {{0, 0}, {1.2f, 0.15f}, {2.4f, 0}}));
    idle.tracks.push_back(Track("gemRight", AnimProperty::PositionY, {{0, 0.15f}, {1.2f, 0}, {2.4f, 0.15f}}));
    idle.tracks.push_back(Track("glow", AnimProperty::Scale, {{0, 1}, {1.2f, 1.06f}, {2.4f, 1}}));
    c->states = {idle};
    c->defaultState = "idle";
    return c;
  }();
  return controller;
}

}  // namespace

// The scene a watched gem advert opens: two gems over a glow, what they are, and a tap anywhere
// to go back once they are counted.
void SceneBuilder::BuildGemReward() {
  Purchaser* purchaser = scene.Find<Purchaser>();
  SceneObject& screen = MakeObject(scene, ui, "gemAfterAdMenu", values::gemRewardSpot, false);
  gm->gemAfterAdMenu = &screen;
  Menu("gemAfterAdMenu", &screen);
  screen.Add<Animator>(GemRewardLooks());
  // Cancels the screen's own offset: a child at fromSpot + {0, 3.95, 0} lands 3.95 above the UI
  // origin wherever the spot is. The glow, gems and amount leave it out and stay centred on the
  // spot.
  const Vec3 fromSpot = Vec3{} - values::gemRewardSpot;  // the children are placed in the view's terms
  MakeOutlinedLabel(scene, &screen, "gemHeading", "Free gems!", fromSpot + Vec3{0, 3.95f, 0}, 0.5f,
                    layers::PanelFront);
  const float glowSize = values::gemRewardGemSize * 2.6f;
  MakeSprite(scene, &screen, "glow", "shape:circle", {}, {glowSize, glowSize}, values::rewardGlow,
             layers::Panel + 2);
  const Vec2 gemSize{values::gemRewardGemSize, values::gemRewardGemSize};
  // The animated holder stays at the centre and the sideways gap is on the sprite inside it, so
  // the bobbing track works from zero.
  SceneObject& left = MakeObject(scene, &screen, "gemLeft");
  MakeSprite(scene, &left, "gem", "gem", {-values::gemRewardGemGap, 0, 0}, gemSize, values::white, layers::Panel + 3);
  SceneObject& right = MakeObject(scene, &screen, "gemRight");
  MakeSprite(scene, &right, "gem", "gem", {values::gemRewardGemGap, 0, 0}, gemSize, values::white, layers::Panel + 3);
  // The amount comes from the purchaser's constant, so the text follows it if the reward changes.
  // It sits 0.55 below the gems' lower edge.
  MakeOutlinedLabel(scene, &screen, "gemAmount", "x" + std::to_string(Purchaser::kGemsForAdvert),
                    {0, -values::gemRewardGemSize * 0.5f - 0.55f, 0}, 0.6f, layers::PanelFront);

  SceneObject& area = MakeObject(scene, &screen, "tapArea", fromSpot);
  area.Add<Collider>(ColliderShape::Box, values::gemRewardTapArea);
  Button& leave = area.Add<Button>();
  leave.dontPlayAnim = true;
  leave.Bind("Purchaser.CloseGemsAfterAd", [purchaser] {
    if (purchaser) purchaser->CloseGemsAfterAd();
  });
}

}  // namespace updraft
