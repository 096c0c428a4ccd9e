#include "hazards/destroy_out_of_border.hpp"

#include <array>
#include <string_view>

#include "hazards/fire.hpp"
#include "hazards/laser.hpp"
#include "hazards/moving_saw.hpp"
#include "hazards/moving_saw_side.hpp"
#include "hazards/spikes.hpp"
#include "pickups/coin.hpp"
#include "platform/physics/collider.hpp"

namespace updraft {
namespace {

template <class T>
void Return(SceneObject& object) {
  if (T* t = object.Get<T>()) t->MoveBackToPool();
}

// A moving saw's group comes back whole: its saw is shown before the group is returned.
template <class Saw>
void ReturnGroup(SceneObject& group) {
  if (auto* whole = group.Get<MovingSaw2>(); whole && whole->theSaw) whole->theSaw->SetActive(true);
  if (Saw* saw = group.GetInChildren<Saw>()) saw->MoveBackToPool();
}

void Hide(SceneObject& object) {
  object.SetActive(false);
}

struct Rule {
  std::string_view tag;
  void (*putAway)(SceneObject&);
};

constexpr std::array<Rule, 7> kRules{{
    {"coin", &Return<Coin>},
    {"saw", &Return<Spikes>},
    {"fire", &Return<Fire>},
    {"laser", &Return<Laser>},
    {"movingSaw", &ReturnGroup<MovingSaw>},
    {"movingSawSide", &ReturnGroup<MovingSawSide>},
    {"powerups", &Hide},
}};

}  // namespace

void DestroyOutOfBorder::OnTriggerLeave(Collider& other) {
  SceneObject& object = other.Object();
  // Already back in its pool (the leave of a returned object comes a step later).
  if (!object.ActiveInHierarchy()) return;
  // Laid again ahead of the view before the leave was noticed: it is in play, not out of it.
  if (object.Position().y > Object().Position().y) return;
  PutAway(object);
}

bool DestroyOutOfBorder::PutAway(SceneObject& object) {
  for (const Rule& rule : kRules) {
    if (rule.tag != object.tag) continue;
    rule.putAway(object);
    return true;
  }
  return false;
}

}  // namespace updraft
