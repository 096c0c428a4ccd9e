/*
 * Builds the treasure chest screen, its prize pictures and words, and the panel that lists the
 * possible prizes, and leaves pointers to them in the Chest component and the game manager. The
 * animation tracks find their targets by object name, so "chestBox", "chestPicture" and "glow"
 * must read the same in ChestLooks and in BuildChest. A press on the box goes to Chest::Pressed,
 * while the opening state's events name the Chest operations for the reveal and the end. The tap
 * hint, the prizes button and the panel hang from the ui root, not from the chest screen, so
 * hiding that screen does not hide them.
 */
#include <memory>
#include <string>

#include "audio_ui/button.hpp"
#include "audio_ui/fix_sorting_layer.hpp"
#include "game_flow/game_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/text_label.hpp"
#include "rewards/chest.hpp"
#include "scene/animations.hpp"
#include "scene/layers.hpp"
#include "scene/scene_builder.hpp"
#include "scene/scene_values.hpp"
#include "scene/ui_kit.hpp"

namespace updraft {
namespace {

using animations::Track;

// The chest's pictures, in the order of its sprite's frames.
constexpr float kClosed = 0;
// Indexes into the frames that BuildChest gives chestPicture: 0 is icon_chest, 1 chest_kicked, 2
// chest_open. Reordering that list means renumbering here.
constexpr float kKicked = 1;
constexpr float kOpen = 2;

// Closed and still; a kick that rocks it; the opening, whose events reveal the prize and end
// the draw once the prize has been paid.
std::shared_ptr<const AnimController> ChestLooks() {
  // Made on the first call and shared by later ones; it is handed out as const because a change
  // would reach each animator that uses it.
  static const auto controller = [] {
    auto c = std::make_shared<AnimController>();
    c->name = "chest";
    AnimState still{.name = "chestDontMove", .length = 0.1f};
    // The single keys give this state its own tilt, size, glow and picture, so it does not lean on
    // what a kick or an opening left behind.
    still.tracks.push_back(Track("chestBox", AnimProperty::Rotation, {{0, 0}}));
    still.tracks.push_back(Track("chestBox", AnimProperty::Scale, {{0, 1}}));
    // The closing true goes to the Active and SpriteFrame tracks alone, whose values have no
    // meaningful halfway point between two keys.
    still.tracks.push_back(Track("glow", AnimProperty::Active, {{0, 0}}, true));
    still.tracks.push_back(Track("chestPicture", AnimProperty::SpriteFrame, {{0, kClosed}}, true));
    AnimState kick{.name = "chestKick1", .length = 0.45f};
    // Tilt and scale both end on their rest values, 0 and 1, so one kick can follow another
    // without a jump. The picture does not go back: it stays on the kicked frame.
    kick.tracks.push_back(Track("chestBox", AnimProperty::Rotation, {{0, 0}, {0.08f, -14}, {0.22f, 9}, {0.45f, 0}}));
    kick.tracks.push_back(Track("chestBox", AnimProperty::Scale, {{0, 1}, {0.08f, 0.9f}, {0.22f, 1.06f}, {0.45f, 1}}));
    kick.tracks.push_back(Track("chestPicture", AnimProperty::SpriteFrame, {{0, kClosed}, {0.08f, kKicked}}, true));
    // One moment drives the glow, the open picture, the largest scale and the sound, so they move
    // together. It has to stay above 0.4, the last shake key before it, and at least 0.2 below
    // chestOpenSeconds for the shrink to finish.
    const float reveal = values::chestRevealAt;
    AnimState open{.name = "chest", .length = values::chestOpenSeconds};
    open.tracks.push_back(Track("chestBox", AnimProperty::Rotation,
                                {{0, 0}, {0.1f, 8}, {0.2f, -8}, {0.3f, 8}, {0.4f, -8}, {reveal, 0}}));
    open.tracks.push_back(Track("chestBox", AnimProperty::Scale, {{0, 1}, {reveal, 1.15f}, {reveal + 0.2f, 0.9f}}));
    open.tracks.push_back(Track("glow", AnimProperty::Active, {{0, 0}, {reveal, 1}}, true));
    open.tracks.push_back(Track("chestPicture", AnimProperty::SpriteFrame, {{0, kKicked}, {reveal, kOpen}}, true));
    open.tracks.push_back(Track("glow", AnimProperty::Rotation, {{reveal, 0}, {values::chestOpenSeconds, 120}}));
    open.events.push_back({.time = reveal, .operation = "Chest.PlayRevealSound"});
    open.events.push_back({.time = values::chestOpenSeconds, .operation = "Chest.Finished"});
    c->states = {still, kick, open};
    c->defaultState = "chestDontMove";
    return c;
  }();
  return controller;
}

// The four pictures share one spot and start hidden; two shown at once would overlap.
SceneObject& PrizePicture(Scene& scene, SceneObject& screen, std::string name, std::string picture) {
  SceneObject& image = MakeSprite(scene, &screen, std::move(name), std::move(picture), values::chestPrizeSpot,
                                  {values::chestPrizeSize, values::chestPrizeSize}, values::white, layers::PanelFront,
                                  values::chestTextOrder - 1);
  image.SetActive(false);
  return image;
}

// The prize's words are put over its picture by name, as the scene values say.
TextLabel& PrizeText(Scene& scene, SceneObject& screen, std::string name, Vec3 at, float height) {
  // The label starts empty on layers::Ui. The component added next carries the layer name and an
  // order one above that of the pictures.
  TextLabel& text = MakeOutlinedLabel(scene, &screen, std::move(name), "", at, height, layers::Ui);
  FixSortingLayer& fix = text.Object().Add<FixSortingLayer>();
  fix.SortingLayerName = values::chestTextLayer;
  fix.SortingOrder = values::chestTextOrder;
  return text;
}

void BuildPrizePictures(Scene& scene, SceneObject& screen, Chest& chest) {
  chest.coinImage = &PrizePicture(scene, screen, "chestCoin", "coin_icon");
  chest.gemImage = &PrizePicture(scene, screen, "chestGem", "gem");
  chest.boostImage = &PrizePicture(scene, screen, "chestHeadStart", "icon_head_start");
  chest.shieldImage = &PrizePicture(scene, screen, "chestShield", "icon_shield");
  // Gives the pointer a real picture before the first draw, so it is not null.
  chest.currentImage = chest.coinImage;
  // A point 0.05 below the picture's lower edge. The amount adds 0.2 upwards and 1.1 to the right,
  // which puts it 0.15 above that edge.
  const Vec3 under = values::chestPrizeSpot - Vec3{0, values::chestPrizeSize * 0.5f + 0.05f, 0};
  chest.amountText = &PrizeText(scene, screen, "chestAmount", under + Vec3{1.1f, 0.2f, 0}, 0.5f);
  chest.titleText = &PrizeText(scene, screen, "chestTitle", {0, 3.2f, 0}, 0.45f);
}

// The panel lists each kind with its amounts, as the draw gives them.
SceneObject& BuildPrizesPanel(Scene& scene, SceneObject* ui, GameManager* gm) {
  SceneObject& menu = MakeObject(scene, ui, "prizesMenu", {}, false);
  gm->prizesMenu = &menu;
  SceneObject& panel = MakeSprite(scene, &menu, "panel", "panel", {0, 0.4f, 0}, values::chestPrizesPanelSize,
                                  values::white, layers::Panel + 2);
  MakeLabel(scene, &panel, "title", "In the chest", {0, 2.5f, 0}, 0.45f, values::ink, layers::PanelFront);
  struct Row {
    const char* picture;
    const char* text;
  };
  // These words are fixed text, not worked out from the draw, so a change to the prize amounts has
  // to be made here too.
  static constexpr Row kRows[] = {{"coin_icon", "100, 150 or 200 coins"},
                                  {"gem", "1 or 2 gems"},
                                  {"icon_head_start", "1 head start"},
                                  {"icon_shield", "2 or 3 shields"}};
  // The rows step down by 1.0, giving 1.4, 0.4, -0.6 and -1.6; a fifth would land at -2.6.
  float y = 1.4f;
  for (const Row& row : kRows) {
    MakeSprite(scene, &panel, std::string("row_") + row.picture, row.picture, {-2.0f, y, 0}, {0.7f, 0.7f},
               values::white, layers::PanelFront);
    MakeLabel(scene, &panel, std::string("text_") + row.picture, row.text, {0.5f, y, 0}, 0.3f, values::ink,
              layers::PanelFront);
    y -= 1.0f;
  }
  ButtonLook close = CloseButtonLook();
  close.layer = layers::PanelFront + 1;
  MakeButton(scene, &panel, "closePrizesBtn", {values::chestPrizesPanelSize.x * 0.5f - 0.3f,
                                               values::chestPrizesPanelSize.y * 0.5f - 0.3f, 0},
             close, "GameManager.ClosePrizesMenu", [gm] { gm->ClosePrizesMenu(); });
  return menu;
}

}  // namespace

// The chest screen over the reward screens' backdrop: the chest to kick and open, the prize it
// shows, the hint to tap and the button into the list of possible prizes.
void SceneBuilder::BuildChest() {
  SceneObject& screen = MakeObject(scene, ui, "chest", {}, false);
  gm->chest = &screen;
  Menu("chest", &screen);
  screen.Add<Animator>(ChestLooks());
  Chest& chest = screen.Add<Chest>();
  gm->chestScript = &chest;
  chest.gm = gm;
  MakeOutlinedLabel(scene, &screen, "chestHeading", "Treasure chest", {0, 3.95f, 0}, 0.5f, layers::PanelFront);

  // A sibling of chestBox, not a child, so the rocking of the box does not move it; it lies one
  // layer below the chest picture.
  MakeSprite(scene, &screen, "glow", "shape:circle", values::chestSpot,
             {values::chestSize * 1.45f, values::chestSize * 1.45f}, values::rewardGlow, layers::Panel + 2)
      .SetActive(false);
  // The box carries the collider, the button and the animated tilt and scale; the picture is its
  // child and follows them.
  SceneObject& box = MakeObject(scene, &screen, "chestBox", values::chestSpot);
  box.Add<Collider>(ColliderShape::Box, Vec2{values::chestSize, values::chestSize});
  SceneObject& picture = MakeSprite(scene, &box, "chestPicture", "icon_chest", {},
                                    {values::chestSize, values::chestSize}, values::white, layers::Panel + 3);
  picture.Get<Sprite>()->frames = {"icon_chest", "chest_kicked", "chest_open"};
  Button& press = box.Add<Button>();
  press.dontPlayAnim = true;  // the chest's own looks play instead
  press.Bind("Chest.Pressed", [&chest] { chest.Pressed(); });
  BuildPrizePictures(scene, screen, chest);

  gm->tap = &MakeOutlinedLabel(scene, ui, "tap", "Tap!", {0, -2.2f, 0}, 0.45f, layers::PanelFront + 4)
                 .Object();
  gm->tap->SetActive(false);
  // The capture copies the gm pointer, so the callback does not depend on the builder still
  // existing.
  gm->prizesBtn = &MakeButton(scene, ui, "prizesBtn", {0, -3.5f, 0},
                              WideButtonLook(values::playGreen, "Prizes", values::wheelButtonSize),
                              "GameManager.BringPrizesMenu", [gm = gm] { gm->BringPrizesMenu(); })
                       .Object();
  gm->prizesBtn->SetActive(false);
  Menu("prizesMenu", &BuildPrizesPanel(scene, ui, gm));
}

}  // namespace updraft
