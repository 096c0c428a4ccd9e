/*
 * Builds the claw crane's screen and connects its parts to the ToyMachine component.
 * BuildToyMachine makes the inactive root, then the cabinet, the rail's end points and the
 * carriage, then the chain with the claw, the prize row, the glow and the buttons. The parts share
 * the ToyMachine, which collects pointers to them as they are made. The order matters: the chain
 * needs the carriage and the open-claw picture to be set already.
 */
#include "audio_ui/button.hpp"
#include "game_flow/game_manager.hpp"
#include "platform/joints/hinge.hpp"
#include "platform/joints/rigid_body.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/sprite.hpp"
#include "rewards/chain_cell.hpp"
#include "rewards/claw.hpp"
#include "rewards/prize.hpp"
#include "rewards/prizes_spawn_system.hpp"
#include "rewards/toy_machine.hpp"
#include "scene/layers.hpp"
#include "scene/scene_builder.hpp"
#include "scene/scene_values.hpp"
#include "scene/ui_kit.hpp"
#include "shops/sun.hpp"

namespace updraft {
namespace {

namespace toy = values::toy;

// Layers inside the machine, back to front.
constexpr int kBack = layers::Ui;
// The rail is also drawn on this layer, since it uses kBack + 2. Prizes share the chain's layer,
// so the glow falls behind them and the claw in front.
constexpr int kGlow = layers::Ui + 2;
constexpr int kChain = layers::Ui + 3;
constexpr int kClaw = layers::Ui + 4;
constexpr int kCarriage = layers::Ui + 5;

// Returns a maker, not a prize. Kind and look are captured by value because the maker is called
// long after this function has returned. The kind selects name, picture and id, while the look
// changes just the tint and the digit on the object's name, so both looks of a kind count as the
// same prize.
Template PrizeTemplate(int kind, int look) {
  return [kind, look](Scene& scene, SceneObject* parent) -> SceneObject& {
    const std::string name = std::string(toy::prizeNames[kind]) + std::to_string(look);
    SceneObject& o = MakeSprite(scene, parent, name, toy::prizePictures[kind], {}, toy::prizeSize,
                                toy::prizeTints[look], kChain);
    o.tag = "prize";
    o.Add<Collider>(ColliderShape::Box, toy::prizeTrigger);
    Prize& prize = o.Add<Prize>();
    prize.prizeName = toy::prizeNames[kind];
    prize.id = kind;
    return o;
  };
}

std::vector<Template> PrizeKind(int kind) { return {PrizeTemplate(kind, 0), PrizeTemplate(kind, 1)}; }

// The numbers 0 to 3 index the prize name and picture tables, so the order of those tables and of
// these four lists must change together.
void BuildPrizeRow(Scene& scene, SceneObject& machine) {
  SceneObject& row = MakeObject(scene, &machine, "prizesSpawnSystem", {0, toy::prizeRowY, 0});
  PrizesSpawnSystem& spawner = row.Add<PrizesSpawnSystem>();
  spawner.secoundLifes = PrizeKind(0);
  spawner.boostes = PrizeKind(1);
  spawner.coins = PrizeKind(2);
  spawner.characters = PrizeKind(3);
}

// The hinge is anchored at the link's upper end, half a length above its centre, so the link
// swings from its top.
SceneObject& MakeLink(Scene& scene, SceneObject& machine, int index, Vec3 at, float mass) {
  SceneObject& link = MakeSprite(scene, &machine, "chainCell" + std::to_string(index), "chain_link", at,
                                 toy::linkSize, values::white, kChain);
  RigidBody& body = link.Add<RigidBody>();
  body.mass = mass;
  body.size = toy::linkSize;
  link.Add<Hinge>().anchor = {0, toy::linkLength * 0.5f};
  return link;
}

// The links hang from the carriage's middle while wound up, hidden by it; each let-down link
// hangs from the lower end of the next one to leave, and the last from the stub under the rail.
void BuildChain(Scene& scene, SceneObject& machine, ToyMachine& tm, RigidBody& carriage) {
  // A wound link's centre is half a length below the rail, and its hinge half a length above that
  // centre, so the hinge lands exactly on the carriage's middle. With a length of 0.4 the centre
  // is at railY - 0.2 and the hinge at railY.
  const float half = toy::linkLength * 0.5f;
  const Vec3 wound{0, toy::railY - half, 0};
  SceneObject& stub = MakeSprite(scene, tm.bigBox, "chainBase", "chain_link", {0, -half, 0}, toy::linkSize,
                                 values::white, kChain);
  // Kinematic, so the chain's weight does not pull it down; as the carriage's child it moves along
  // the rail with it.
  stub.Add<RigidBody>().kinematic = true;
  tm.chainBase = &stub;

  // The links are made in a pass of their own because the next loop needs the body of link i + 1.
  // Link 0 is the lowest, carries the claw and so takes the claw's mass.
  std::vector<SceneObject*> links;
  for (int i = 0; i < toy::links; ++i)
    links.push_back(&MakeLink(scene, machine, i, wound, i == 0 ? toy::clawMass : toy::linkMass));
  for (int i = 0; i < toy::links; ++i) {
    ChainCell& cell = links[i]->Add<ChainCell>();
    cell.bigBox = &carriage;
    cell.bigBoxAnchor = {0, 0};
    // With three links, 0 would hang from 1, 1 from 2, and 2 from the stub.
    SceneObject& next = i + 1 < toy::links ? *links[i + 1] : stub;
    cell.connectedCell = next.Get<RigidBody>();
    cell.cellAnchor = {0, -half};
    tm.cells.push_back(&cell);
  }

  // A child of link 0, so it swings with the chain's end. Its picture is read from openClaw, which
  // must be filled in before this.
  SceneObject& claw = MakeSprite(scene, links[0], "claw", tm.openClaw, {0, -half - toy::clawBelowLink, 0},
                                 toy::clawSize, values::white, kClaw);
  claw.Add<Collider>(ColliderShape::Box, toy::clawGrip);
  claw.Add<Claw>().toyMachine = &tm;
  tm.ClawSprite = claw.Get<Sprite>();
}

void BuildCabinet(Scene& scene, SceneObject& machine) {
  MakeSprite(scene, &machine, "backdrop", "shape:rect", {}, {7, 14}, values::sky, kBack);
  MakeSprite(scene, &machine, "cabinet", "toy_cabinet", {0, toy::cabinetY, 0}, toy::cabinetSize, values::white,
             kBack + 1);
  MakeSprite(scene, &machine, "rail", "toy_rail", {0, toy::railY, 0}, toy::railSize, values::white, kBack + 2);
  MakeOutlinedLabel(scene, &machine, "title", "Toy Machine", {0, toy::titleY, 0}, 0.45f, layers::UiFront);
}

void BuildButtons(Scene& scene, SceneObject& machine, ToyMachine& tm, GameManager* gm) {
  ButtonLook drop = WideButtonLook(values::playGreen, "Drop", toy::dropButtonSize);
  drop.layer = layers::UiFront;
  MakeButton(scene, &machine, "dropBtn", toy::dropButton, drop, "ToyMachine.Stop", [&tm] { tm.Stop(); });
  ButtonLook close = CloseButtonLook();
  close.layer = layers::UiFront;
  MakeButton(scene, &machine, "closeBtn", toy::closeButton, close, "GameManager.CloseToyMachine",
             [gm] { gm->CloseToyMachine(); });
}

}  // namespace

// The claw crane: its screen, the carriage on the rail, the chain on hinges, the claw, the prize
// row and the glow; and the main menu's way in.
void SceneBuilder::BuildToyMachine() {
  SceneObject& machine = MakeObject(scene, ui, "toyMachine", {}, false);
  gm->toyMachine = &machine;
  Menu("toyMachine", &machine);
  ToyMachine& tm = machine.Add<ToyMachine>();
  gm->toyMachine2 = &tm;
  gm->toyCoinsPrize = toy::coinsPrize;
  tm.openClaw = "claw_open";
  tm.closedClaw = "claw_closed";

  BuildCabinet(scene, machine);
  tm.point1 = &MakeObject(scene, &machine, "point1", {-toy::railEnd, toy::railY, 0});
  tm.point2 = &MakeObject(scene, &machine, "point2", {toy::railEnd, toy::railY, 0});
  SceneObject& carriage = MakeSprite(scene, &machine, "bigBox", "toy_carriage", {0, toy::railY, 0},
                                     toy::carriageSize, values::white, kCarriage);
  RigidBody& carriageBody = carriage.Add<RigidBody>();
  // Kinematic, so that the carriage is placed by code and not dragged by the chain hanging from
  // it.
  carriageBody.kinematic = true;
  // Must come before BuildChain, which uses bigBox as the stub's parent.
  tm.bigBox = &carriage;
  BuildChain(scene, machine, tm, carriageBody);
  BuildPrizeRow(scene, machine);

  SceneObject& glow = MakeSprite(scene, &machine, "sun", "sun", {}, {toy::glowSize, toy::glowSize},
                                 values::white.WithAlpha(0.8f), kGlow, 0);
  glow.Add<Sun>();
  glow.SetActive(false);
  tm.sunObj = &glow;
  BuildButtons(scene, machine, tm, gm);

}

}  // namespace updraft
