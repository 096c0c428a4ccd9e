/*
 * Builds the power-up timer bar and links it to the game manager and the players. One manager on
 * an always-present holder receives the icons, colours and sprites for the three power-ups, so a
 * single bar can serve them in turn. The player list must be filled first, since the link is made
 * by looping over it.
 */
#include "game_flow/game_manager.hpp"
#include "platform/render/sprite.hpp"
#include "player/player_controller.hpp"
#include "player/upgrades_menu_manager.hpp"
#include "scene/layers.hpp"
#include "scene/scene_builder.hpp"
#include "scene/scene_values.hpp"
#include "scene/ui_kit.hpp"

namespace updraft {
namespace {

// The mask matches the bar's full size, so the part of a bar that moves out of that area is cut
// off.
Sprite& MaskedBar(Scene& scene, SceneObject* parent, const char* name, Vec3 at, Color color, int order) {
  Sprite& sprite =
      *MakeSprite(scene, parent, name, "shape:rect", at, values::barSize, color, layers::Ui, order).Get<Sprite>();
  sprite.masked = true;
  sprite.maskSize = values::barSize;
  return sprite;
}

}  // namespace

// The power-up timer bar at the foot of the run's screen: the running power-up's icon and its
// time, with the boost's wind-down marked in a lighter colour.
void SceneBuilder::BuildTimerBar() {
  SceneObject& holder = MakeObject(scene, ui, "upgradesMenu", values::powerUpBarSpot);
  gm->upgradesMenu = &holder;
  UpgradesMenuManager& bar = holder.Add<UpgradesMenuManager>();
  bar.boostIcon = "boost_pickup";
  bar.coinBombIcon = "coin_bomb_pickup";
  bar.magnetIcon = "magnet_pickup";
  bar.boostFillColor = values::boostFillColor;
  bar.coinBombFillColor = values::coinBombFillColor;
  bar.magnetFillColor = values::magnetFillColor;

  // The group starts inactive and the manager stays outside it on the holder, so hiding the bar
  // leaves the manager running.
  SceneObject& group = MakeObject(scene, &holder, "powerUpBarGroup", {}, false);
  bar.parentToHide = &group;
  Menu("powerUpBar", &group);
  bar.Icon =
      &AddSprite(MakeObject(scene, &group, "icon"), "boost_pickup", {0.6f, 0.6f}, values::white, layers::UiFront, 2);
  const Vec3 at{values::barStartX, 0, 0};
  SceneObject& track = MakeSprite(scene, &group, "track", "shape:roundrect", at, values::barSize + Vec2{0.1f, 0.1f},
                                  values::barTrack, layers::Ui);
  track.Get<Sprite>()->corner = 0.1f;
  bar.track = &track;
  // Despite its name, this field holds the main fill of the power-up bar. The second bar lies at
  // the same spot one order higher, so it covers the first wherever both show, and it starts
  // switched off.
  bar.shieldBar = &MaskedBar(scene, &group, "bar", at, values::boostFillColor, 1).Object();
  bar.bar2 = &MaskedBar(scene, &group, "bar2", at, values::boostWindDownColor, 2).Object();
  bar.bar2->SetActive(false);
  for (PlayerController* player : gm->players) player->upgradesMenu = &bar;
}

}  // namespace updraft
