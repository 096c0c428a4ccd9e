#pragma once

#include <string>

#include "platform/core/scene.hpp"

namespace updraft {

// Puts its object's text (or, without one, its sprite) on a sorting layer named in the scene,
// so a label made among pictures draws over the panel it sits on.
class FixSortingLayer : public Behaviour {
 public:
  std::string SortingLayerName;
  int SortingOrder = 0;

  void Awake() override;
};

}  // namespace updraft
