/*
 * Gives SweepingSaw its sideways form: a random x between the markers to start from, then steps
 * along world x.
 */
#include "hazards/moving_saw.hpp"

#include "platform/services/random.hpp"

namespace updraft {

void MovingSaw::PlaceAtStart() {
  // Without both markers the saw stays where it is.
  if (!point1 || !point2) return;
  Vec3 p = Object().Position();
  p.x = GetServices().random->Range(point1->Position().x, point2->Position().x);
  Object().SetPosition(p);
}

void MovingSaw::Sweep(float step) {
  const Vec3 p = Object().Position();
  x = p.x + step;
  Object().SetPosition({x, p.y, p.z});
}

}  // namespace updraft
