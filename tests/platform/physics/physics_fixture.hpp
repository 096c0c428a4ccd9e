#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/scene.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "trigger_probe.hpp"

namespace updraft {

// A running scene with no other services; physics is stepped directly, 50 steps a second.
class PhysicsFixture : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  // An object at `position` with a unit box and a probe named after the object.
  TriggerProbe& Make(const std::string& name, Vec3 position) {
    SceneObject& o = scene.CreateObject(name);
    o.SetPosition(position);
    o.Add<Collider>();
    return o.Add<TriggerProbe>(log, name);
  }
  void Step(int steps = 1) {
    if (!scene.HasBegun()) scene.Begin();
    for (int i = 0; i < steps; ++i) scene.Physics().Step(kStep);
  }
  // The log since the last call, and a fresh one after it.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(log);
    return out;
  }

  Services services;
  Scene scene{services};
  std::vector<std::string> log;
};

}  // namespace updraft
