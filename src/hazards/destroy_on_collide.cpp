/*
 * Turns a touch into a break: the touched object's tag is looked up in a fixed table, and the
 * matching entry finds the hazard's component and calls its BreakIt.
 */
#include "hazards/destroy_on_collide.hpp"

#include <array>

#include "hazards/fire.hpp"
#include "hazards/laser.hpp"
#include "hazards/moving_saw.hpp"
#include "hazards/moving_saw_side.hpp"
#include "hazards/spikes.hpp"
#include "platform/physics/collider.hpp"

namespace updraft {
namespace {

template <class T>
void Break(SceneObject& object) {
  if (T* t = object.Get<T>()) t->BreakIt();
}

// The group carries the tag; the saw that breaks is among its children.
template <class Saw>
void BreakInGroup(SceneObject& group) {
  if (Saw* saw = group.GetInChildren<Saw>()) saw->BreakIt();
}

struct Rule {
  std::string_view tag;
  void (*breakIt)(SceneObject&);
};

// The tag sits on the same object as the component for Break, but on the parent of the saw for
// BreakInGroup, so a new hazard needs the helper that fits its layout.
constexpr std::array<Rule, 5> kRules{{
    {"saw", &Break<Spikes>},
    {"movingSaw", &BreakInGroup<MovingSaw>},
    {"movingSawSide", &BreakInGroup<MovingSawSide>},
    {"fire", &Break<Fire>},
    {"laser", &Break<Laser>},
}};

}  // namespace

void DestroyOnCollide::OnTriggerEnter(Collider& other) {
  BreakHazard(other.Object());
}

bool DestroyOnCollide::BreakHazard(SceneObject& object) {
  for (const Rule& rule : kRules) {
    if (rule.tag != object.tag) continue;
    rule.breakIt(object);
    // True reports a matching tag, even when the component was not found and nothing broke.
    return true;
  }
  return false;
}

bool DestroyOnCollide::OnAnimationEvent(std::string_view operation) {
  if (operation != "HideWhenFinishAnim") return false;
  HideWhenFinishAnim();
  return true;
}

void DestroyOnCollide::HideWhenFinishAnim() {
  Object().SetActive(false);
}

}  // namespace updraft
