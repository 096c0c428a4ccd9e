#pragma once

#include "platform/core/scene.hpp"

namespace updraft {

// Sits on a moving saw's group (which carries the tag and the collider that the border and the
// clearing objects see) and names the saw child, which is shown again whenever the group is
// laid or returned.
class MovingSaw2 : public Behaviour {
 public:
  SceneObject* theSaw = nullptr;
};

}  // namespace updraft
