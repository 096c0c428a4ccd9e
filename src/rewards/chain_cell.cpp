/*
 * Switches one hinge between two bodies; Awake starts it on bigBox, and without a Hinge nothing is
 * connected.
 */
#include "rewards/chain_cell.hpp"

#include "platform/joints/hinge.hpp"

namespace updraft {

void ChainCell::Awake() {
  myHingeJoint = Object().Get<Hinge>();
  ConnectBackToBigBox();
}

void ChainCell::ConnectToTheNextCell() {
  if (myHingeJoint) myHingeJoint->Connect(connectedCell, cellAnchor);
}

void ChainCell::ConnectBackToBigBox() {
  if (myHingeJoint) myHingeJoint->Connect(bigBox, bigBoxAnchor);
}

}  // namespace updraft
