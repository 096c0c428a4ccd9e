#include "rewards/toy_machine.hpp"

#include "game_flow/game_manager.hpp"
#include "platform/render/sprite.hpp"
#include "platform/services/log.hpp"
#include "platform/services/random.hpp"
#include "rewards/chain_cell.hpp"
#include "rewards/claw.hpp"
#include "rewards/prize.hpp"
#include "rewards/prizes_spawn_system.hpp"
#include "rewards/toy_timer_manager.hpp"
#include "shops/sun.hpp"

namespace updraft {
namespace {
constexpr float kChainBaseFloor = 0.6f;
constexpr float kChainBaseSpeed = 0.7f;
}  // namespace

void ToyMachine::Start() {
  gm = Find<GameManager>();
  toyTimer = Find<ToyTimerManager>();
  prizeRow = Find<PrizesSpawnSystem>();
  if (sunObj) sun = sunObj->Get<Sun>();
  if (!bigBox || !point1 || !point2) return;
  const Vec3 p = bigBox->Position();
  const float startX = GetServices().random->Range(point1->Position().x, point2->Position().x);
  bigBox->SetPosition({startX, p.y, p.z});
  // The wound-up links wait inside the carriage, wherever it starts.
  woundOffsets.clear();
  woundTurns.clear();
  for (ChainCell* cell : cells) {
    const Vec3 c = cell->Object().Position();
    cell->Object().SetPosition({c.x + startX - p.x, c.y, c.z});
    woundOffsets.push_back({c.x - p.x, c.y - p.y, 0});
    woundTurns.push_back(cell->Object().Rotation());
  }
}

void ToyMachine::Update() {
  const float dt = GetTime().deltaTime;
  if (startMoveSaw) MoveCarriage(dt);
  if (downTheChain) LowerChainBase(dt);
}

// The turn is decided from where the carriage is now and takes effect the next frame.
void ToyMachine::MoveCarriage(float dt) {
  if (!bigBox || !point1 || !point2) return;
  const Vec3 p = bigBox->Position();
  float speed = kSpeed;
  if (moveRight) {
    if (p.x >= point2->Position().x - kTurnMargin) moveRight = false;
  } else {
    speed = -kSpeed;
    if (p.x <= point1->Position().x + kTurnMargin) moveRight = true;
  }
  x = p.x + dt * speed;
  bigBox->SetPosition({x, p.y, p.z});
}

void ToyMachine::LowerChainBase(float dt) {
  if (!chainBase) return;
  const Vec3 p = chainBase->Position();
  if (p.y < kChainBaseFloor) downTheChain = false;
  chainBase->SetPosition({p.x, p.y - kChainBaseSpeed * dt, p.z});
}

// The drop takes the play: a free one restarts the timer, saved now, before any prize is caught.
void ToyMachine::Stop() {
  if (cantPress || playsLeft <= 0) return;
  --playsLeft;
  played = true;
  if (!advertPlay && toyTimer) toyTimer->GrabPlay();
  StartSequence("Lowering", Lowering());
  cantPress = true;
}

// A play after an earlier one in this launch starts from a machine set up again: the chain
// wound in, the claw open and empty, the carriage running and a new row of prizes.
void ToyMachine::GivePlay(bool fromAdvert) {
  playsLeft = 1;
  advertPlay = fromAdvert;
  if (played) SetUpAgain();
}

void ToyMachine::SetUpAgain() {
  StopSequence("Lowering");
  StopSequence("Raising");
  StopSequence("Glow");
  // Placed while the screen is hidden, the links come back exactly there, wound in.
  const Vec3 carriage = bigBox ? bigBox->Position() : Vec3{};
  for (std::size_t i = 0; i < cells.size(); ++i) {
    SceneObject& link = cells[i]->Object();
    cells[i]->ConnectBackToBigBox();
    if (i >= woundOffsets.size()) continue;
    link.SetPosition({carriage.x + woundOffsets[i].x, carriage.y + woundOffsets[i].y, link.Position().z});
    link.SetRotation(woundTurns[i]);
  }
  count = 0;
  startMoveSaw = true;
  caught = nullptr;
  if (ClawSprite) {
    ClawSprite->picture = openClaw;
    if (Claw* claw = ClawSprite->Object().GetInParents<Claw>()) claw->once = false;
  }
  if (sunObj) sunObj->SetActive(false);
  if (prizeRow) {
    prizeRow->DestroyObjectsOnScreen();
    prizeRow->RandomSpawnPrizes();
  }
  played = false;
}

Sequence ToyMachine::Lowering() {
  const int links = static_cast<int>(cells.size());
  while (count < links) {
    co_await Wait(kLowerStep);
    if (count >= links) break;  // a raising may have run meanwhile; never past the last link
    cells[count]->ConnectToTheNextCell();
    ++count;
  }
}

Sequence ToyMachine::Raising() {
  const int links = static_cast<int>(cells.size());
  do {
    co_await Wait(kRaiseStep);
    if (count <= 0) break;
    --count;
    cells[count]->ConnectBackToBigBox();
  } while (count > links - kWoundLinks);
  StartSequence("Glow", Glow());
}

Sequence ToyMachine::Glow() {
  co_await Wait(kGlowDelay);
  if (sunObj) sunObj->SetActive(true);
  if (!sun && sunObj) sun = sunObj->Get<Sun>();
  if (sun && ClawSprite) sun->StartSequence("BringSun2", sun->BringSun2(&ClawSprite->Object()));
}

void ToyMachine::CatchAPrize(SceneObject& prize) {
  startMoveSaw = false;
  if (ClawSprite) {
    SceneObject& claw = ClawSprite->Object();
    prize.SetRotation(claw.Rotation());
    prize.SetPosition(claw.Position());
    prize.SetParent(&claw);
    ClawSprite->picture = closedClaw;
  }
  GetServices().log->Info(prize.Name());
  caught = &prize;
  if (gm)
    if (const Prize* p = prize.Get<Prize>()) gm->GrantToyPrize(p->id);
  StartSequence("Raising", Raising());
}

}  // namespace updraft
