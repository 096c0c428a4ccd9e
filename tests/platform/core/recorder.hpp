#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/behaviour.hpp"

namespace updraft {

// A behaviour that writes "name:Hook" to a shared log for every hook it receives, and can run
// a test's action inside any of them.
class Recorder : public Behaviour {
 public:
  Recorder(std::vector<std::string>& sharedLog, std::string recorderName)
      : log(sharedLog), name(std::move(recorderName)) {}

  void Awake() override { Note("Awake", onAwake); }
  void OnActivated() override { Note("OnActivated", onActivated); }
  void OnDeactivated() override { Note("OnDeactivated", onDeactivated); }
  void Start() override { Note("Start", onStart); }
  void Update() override { Note("Update", onUpdate); }
  void LateUpdate() override { Note("LateUpdate", onLateUpdate); }
  void PhysicsStep() override { Note("PhysicsStep", onPhysicsStep); }
  void OnFocusLost() override { Note("OnFocusLost", nullptr); }
  void OnFocusGained() override { Note("OnFocusGained", nullptr); }
  void OnTakenFromPool() override { Note("OnTakenFromPool", nullptr); }

  const std::string& Name() const { return name; }
  // Appends "name:what" to the log, as the hooks do: sequences use it too.
  void Write(const std::string& what) { log.push_back(name + ":" + what); }

  std::function<void()> onAwake;
  std::function<void()> onActivated;
  std::function<void()> onDeactivated;
  std::function<void()> onStart;
  std::function<void()> onUpdate;
  std::function<void()> onLateUpdate;
  std::function<void()> onPhysicsStep;
  bool recordFrameHooks = true;  // off: Update and LateUpdate leave no line
  bool recordPhysics = false;    // PhysicsStep lines only where a test counts steps

 private:
  void Note(const char* hook, const std::function<void()>& action) {
    const std::string_view h = hook;
    const bool frameHook = h == "Update" || h == "LateUpdate";
    const bool physicsHook = h == "PhysicsStep";
    if ((frameHook && recordFrameHooks) || (physicsHook && recordPhysics) || (!frameHook && !physicsHook))
      Write(hook);
    if (action) action();
  }

  std::vector<std::string>& log;
  std::string name;
};

}  // namespace updraft
