/*
 * Gives SweepingSaw its vertical form: start and steps change world y, while the base class still
 * turns the saw on its local x.
 */
#include "hazards/moving_saw_side.hpp"

#include "platform/services/random.hpp"

namespace updraft {

void MovingSawSide::PlaceAtStart() {
  if (!point1 || !point2) return;
  Vec3 p = Object().Position();
  p.y = GetServices().random->Range(point1->Position().y, point2->Position().y);
  Object().SetPosition(p);
}

void MovingSawSide::Sweep(float step) {
  const Vec3 p = Object().Position();
  y = p.y + step;
  Object().SetPosition({p.x, y, p.z});
}

}  // namespace updraft
