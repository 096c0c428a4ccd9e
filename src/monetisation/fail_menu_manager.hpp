#pragma once

#include "platform/core/scene.hpp"

namespace updraft {

// The purchase-failed panel: a press anywhere on it closes it at once.
class FailMenuManager : public Behaviour {
 public:
  bool HandlesPointer() const override { return true; }
  void OnPointerOver() override;
};

}  // namespace updraft
