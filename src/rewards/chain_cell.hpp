#pragma once

#include "platform/core/math.hpp"
#include "platform/core/scene.hpp"

namespace updraft {

class Hinge;
class RigidBody;

// One link of the toy machine's chain. Wound up, it hangs from the carriage's chain exit; let
// down, it hangs from the end of its neighbour, one link lower.
class ChainCell : public Behaviour {
 public:
  RigidBody* bigBox = nullptr;
  RigidBody* connectedCell = nullptr;
  Hinge* myHingeJoint = nullptr;
  Vec2 bigBoxAnchor;   // the chain exit, on the carriage
  Vec2 cellAnchor;     // the lower end of the neighbour

  void Awake() override;
  void ConnectToTheNextCell();
  void ConnectBackToBigBox();
};

}  // namespace updraft
