#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/scene.hpp"
#include "platform/services/memory_pref_store.hpp"
#include "recorder.hpp"

namespace updraft {

// A scene over memory services, stepped at 60 frames a second.
class SceneFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  // An object with one Recorder of the same name.
  Recorder& Make(const std::string& name, SceneObject* parent = nullptr, bool active = true) {
    SceneObject& o = scene.CreateObject(name, parent, active);
    return o.Add<Recorder>(log, name);
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.Frame(kFrame);
  }
  // The log since the last call, and a fresh one after it.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(log);
    return out;
  }

  MemoryPrefStore prefs;
  Services services{.prefs = &prefs};
  Scene scene{services};
  std::vector<std::string> log;
};

}  // namespace updraft
