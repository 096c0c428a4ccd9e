#pragma once

#include <string>
#include <vector>

#include "platform/core/scene.hpp"

namespace updraft {

class ChainCell;
class GameManager;
class Sprite;
class Sun;
class PrizesSpawnSystem;
class ToyTimerManager;

// The claw crane: the carriage runs along its rail until the drop; the chain is let down link
// by link, the claw grips the first prize it touches, the chain winds up and the glow settles
// on the claw.
class ToyMachine : public Behaviour {
 public:
  SceneObject* bigBox = nullptr;
  SceneObject* point1 = nullptr;
  SceneObject* point2 = nullptr;
  float x = 0;
  float moveSpeed1 = 0;
  bool moveRight = false;
  bool startMoveSaw = true;
  SceneObject* chainBase = nullptr;
  bool downTheChain = false;
  std::vector<ChainCell*> cells;  // in the order they leave the carriage: the first holds the claw
  int count = 0;
  std::string openClaw, closedClaw;
  Sprite* ClawSprite = nullptr;
  bool cantPress = false;
  SceneObject* sunObj = nullptr;
  Sun* sun = nullptr;

  // Not read by the machine itself: the prize it holds, for the grant and for `dump state`.
  SceneObject* caught = nullptr;
  // Drops left on this opening of the machine, and whether the play was bought with an advert
  // (which leaves the free play's timer alone).
  int playsLeft = 0;
  bool advertPlay = false;

  static constexpr float kSpeed = 2.0f;
  static constexpr float kTurnMargin = 0.1f;
  static constexpr float kLowerStep = 0.2f;
  static constexpr float kRaiseStep = 0.1f;
  static constexpr float kGlowDelay = 0.4f;
  static constexpr int kWoundLinks = 9;

  void Start() override;
  void Update() override;
  void Stop();
  void GivePlay(bool fromAdvert);
  void CatchAPrize(SceneObject& prize);

 private:
  void SetUpAgain();
  void MoveCarriage(float dt);
  void LowerChainBase(float dt);
  Sequence Lowering();
  Sequence Raising();
  Sequence Glow();
  GameManager* gm = nullptr;
  ToyTimerManager* toyTimer = nullptr;
  PrizesSpawnSystem* prizeRow = nullptr;  // found while the screen shows: the search skips hidden objects
  bool played = false;  // a drop since the machine was last set up
  std::vector<Vec3> woundOffsets;  // each link's place in the carriage, from the carriage
  std::vector<float> woundTurns;
};

}  // namespace updraft
