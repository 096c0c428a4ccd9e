#pragma once

#include <cmath>

#include "platform/core/math.hpp"

namespace updraft {

enum class ColliderShape { Box, Circle };

// An axis-aligned world rectangle, inclusive of its edges.
struct WorldBounds {
  float minX = 0;
  float maxX = 0;
  float minY = 0;
  float maxY = 0;
};

// A collider's area in world space: a box turned about its centre, or a circle. Overlap tests
// count touching edges as overlapping.
struct WorldShape {
  ColliderShape shape = ColliderShape::Box;
  Vec2 centre;
  Vec2 half;          // box half extents along its own axes
  Vec2 axisX{1, 0};   // the box's x axis in world space (unit); its y axis is (-y, x)
  float degrees = 0;  // the turn that axisX was made from
  float radius = 0;   // circle

  static WorldShape Box(Vec2 centre, Vec2 size, float degrees);
  // As above, with the axis already worked out for `degrees` (sines are dear, turns are rare).
  static WorldShape Box(Vec2 centre, Vec2 size, float degrees, Vec2 axisX);
  static Vec2 Axis(float degrees);
  static WorldShape Circle(Vec2 centre, float radius);

  WorldBounds Bounds() const {
    float ex = radius;
    float ey = radius;
    if (shape == ColliderShape::Box) {
      const float c = std::abs(axisX.x);
      const float s = std::abs(axisX.y);
      ex = half.x * c + half.y * s;
      ey = half.x * s + half.y * c;
    }
    return {centre.x - ex, centre.x + ex, centre.y - ey, centre.y + ey};
  }
  bool Contains(Vec2 point) const;
  bool Overlaps(const WorldShape& other) const;
};

// Here, not in the source: every collider is measured through one of these each step.
inline WorldShape WorldShape::Box(Vec2 centre, Vec2 size, float degrees, Vec2 axisX) {
  WorldShape s;
  s.shape = ColliderShape::Box;
  s.centre = centre;
  s.half = {std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f};
  s.axisX = axisX;
  s.degrees = degrees;
  return s;
}

inline WorldShape WorldShape::Circle(Vec2 centre, float radius) {
  WorldShape s;
  s.shape = ColliderShape::Circle;
  s.centre = centre;
  s.radius = std::abs(radius);
  return s;
}

}  // namespace updraft
