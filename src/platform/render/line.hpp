#pragma once

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace updraft {

// A straight segment between two world points (a magnet's pull, a laser beam).
class Line : public Component {
 public:
  Vec3 from;
  Vec3 to;
  float width = 0.05f;
  Color color;
  int sortingLayer = 0;
  int order = 0;

 protected:
  void OnAttached() override;
};

}  // namespace updraft
