/*
 * Passes a behaviour's timed work and scene queries on to its scene, whose scheduler files each
 * sequence under the owner and a name's id. Delayed calls go through that scheduler too, as a
 * small coroutine started with a final true that the sequence calls leave out.
 */
#include "platform/core/behaviour.hpp"

#include "platform/core/scene.hpp"

namespace updraft {
namespace {

// Taken by value, so the callback lives in the coroutine's frame across the waits. With delay 2
// and rate 0.5 it runs after 2, then again after each further 0.5.
Sequence DelayedCall(Callback call, float delay, float rate) {
  co_await Wait(delay);
  for (;;) {
    call();
    // A negative rate means one call only; Invoke passes -1 for this.
    if (rate < 0) co_return;
    co_await Wait(rate);
  }
}

}  // namespace

SequenceId Behaviour::StartSequence(std::string_view name, Sequence sequence) {
  if (!Object().ActiveInHierarchy()) return {};  // none starts on an inactive object
  // Set before the start, since deactivation skips the search for sequences to stop while this is
  // false.
  mayOwnSequences = true;
  return GetScene().sequences.Start(this, NameId(name), std::move(sequence));
}

void Behaviour::StopSequence(SequenceId id) { GetScene().sequences.Stop(id); }

void Behaviour::StopSequence(std::string_view name) { GetScene().sequences.StopNamed(this, NameId(name)); }

void Behaviour::StopAllSequences() { GetScene().sequences.StopAll(this); }

bool Behaviour::IsSequenceRunning(std::string_view name) const {
  return GetScene().sequences.IsRunning(this, NameId(name));
}

bool Behaviour::IsSequenceRunning(SequenceId id) const { return GetScene().sequences.IsRunning(id); }

void Behaviour::Invoke(std::string_view name, float delay, Callback call) {
  InvokeRepeating(name, delay, -1, std::move(call));
}

void Behaviour::InvokeRepeating(std::string_view name, float delay, float rate, Callback call) {
  if (!Object().ActiveInHierarchy()) return;
  mayOwnSequences = true;
  GetScene().sequences.Start(this, NameId(name), DelayedCall(std::move(call), delay, rate), true);
}

bool Behaviour::IsInvoking(std::string_view name) const {
  return GetScene().sequences.IsRunning(this, NameId(name), true);
}

void Behaviour::CancelInvoke(std::string_view name) { GetScene().sequences.StopNamed(this, NameId(name), true); }

void Behaviour::OnActiveInHierarchyChanged() { GetScene().OnBehaviourActiveChanged(*this); }

const Time& Behaviour::GetTime() const { return GetScene().time; }
Input& Behaviour::GetInput() const { return GetScene().input; }
Services& Behaviour::GetServices() const { return GetScene().services; }

}  // namespace updraft
