#pragma once

#include <cstdint>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace updraft {

class RigidBody;

// A pin between this object's body and a connected body: the two anchors stay together and the
// bodies turn freely about them. The connection may be changed at any time (null frees the
// body); the joint world takes the change at its next step.
class Hinge : public Component {
 public:
  RigidBody* connectedBody = nullptr;
  Vec2 anchor;           // on this object, local
  Vec2 connectedAnchor;  // on the connected object, local

  void Connect(RigidBody* body, Vec2 anchorOnBody) {
    connectedBody = body;
    connectedAnchor = anchorOnBody;
  }

 protected:
  void OnAttached() override;

 private:
  friend class JointWorld;
  std::uint32_t id = 0;
};

}  // namespace updraft
