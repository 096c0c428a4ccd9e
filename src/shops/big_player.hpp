#pragma once

#include "platform/core/component.hpp"

namespace updraft {

class Sprite;

// The large preview figure of one character on the characters page, with the worn items it
// shows.
class BigPlayer : public Component {
 public:
  Sprite* hat = nullptr;
  Sprite* glasses = nullptr;
};

}  // namespace updraft
