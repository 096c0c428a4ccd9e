#include "rewards/claw.hpp"

#include "platform/physics/collider.hpp"
#include "rewards/toy_machine.hpp"

namespace updraft {

void Claw::Start() {
  if (!toyMachine) toyMachine = Object().GetInParents<ToyMachine>();
}

void Claw::OnTriggerEnter(Collider& other) {
  if (other.Tag() != "prize") return;
  if (once || !toyMachine) return;  // one prize a visit: the claw is already closed on one
  toyMachine->CatchAPrize(other.Object());
  once = true;
}

}  // namespace updraft
