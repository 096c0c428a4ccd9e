/*
 * Turns trigger callbacks into text lines, so that one list shows the order of calls across
 * several objects.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/physics/collider.hpp"

namespace updraft {

// Writes "self:Enter:other" and "self:Leave:other" to a shared log, and can run a test's action
// inside either hook.
class TriggerProbe : public Behaviour {
 public:
  TriggerProbe(std::vector<std::string>& sharedLog, std::string probeName)
      : log(sharedLog), name(std::move(probeName)) {}

  void OnTriggerEnter(Collider& other) override {
    // Logged before the action runs, so lines caused by the action follow this one.
    log.push_back(name + ":Enter:" + other.Object().Name());
    if (onEnter) onEnter(other);
  }
  void OnTriggerLeave(Collider& other) override {
    log.push_back(name + ":Leave:" + other.Object().Name());
    if (onLeave) onLeave(other);
  }
  bool HandlesPointer() const override { return handlesPointer; }

  std::function<void(Collider&)> onEnter;
  std::function<void(Collider&)> onLeave;
  // Off unless a test asks, so a plain probe does not claim the pointer.
  bool handlesPointer = false;

 private:
  // Held by reference: probes given the same vector interleave their lines in call order.
  std::vector<std::string>& log;
  std::string name;
};

}  // namespace updraft
