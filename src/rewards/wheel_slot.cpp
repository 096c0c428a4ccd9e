#include "rewards/wheel_slot.hpp"

#include "platform/physics/collider.hpp"
#include "rewards/wheel.hpp"

namespace updraft {

void WheelSlot::Start() { wheel = Object().GetInParents<Wheel>(); }

// No guard of its own: each report stops the wheel again with this slot's prize. The colliders
// are shaped so that one slot reaches the arrow while the wheel crawls.
void WheelSlot::OnTriggerEnter(Collider& other) {
  if (!wheel || !wheel->SnapToClose) return;
  if (other.Tag() != "wheelArrow") return;
  wheel->Stop(prize);
}

}  // namespace updraft
