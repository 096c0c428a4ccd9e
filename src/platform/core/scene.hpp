#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/live_list.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/core/sequence_scheduler.hpp"
#include "platform/core/services.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"

namespace updraft {

class PhysicsWorld;
class JointWorld;
class AnimationSystem;
class Camera;
class Renderer;
class DrawSystem;

// Builds a subtree of objects under `parent` and returns its root: pools and effects make
// their objects from templates.
using Template = std::function<SceneObject&(Scene& scene, SceneObject* parent)>;

// The one scene: owns every object, runs the lifecycle hooks and the frame (the order is
// written on Behaviour). Objects made or activated while a hook runs take part from a defined
// point: an object activated mid-frame is awoken and activated at once, starts before the next
// frame, and receives per-frame hooks from that frame on.
class Scene {
 public:
  explicit Scene(Services& services);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr, bool active = true);
  // Builds from a template and, when the scene runs already, gives the new objects their hooks.
  SceneObject& Instantiate(const Template& factory, SceneObject* parent);

  // Awake and OnActivated for every active object, then Start.
  void Begin();
  bool HasBegun() const { return begun; }

  // One whole frame of `realSeconds` (the frame time before scaling). Draws when a renderer
  // is given. Commits the profile at the end.
  void Frame(float realSeconds, Renderer* renderer = nullptr);
  void SetFocus(bool hasFocus);

  // The first active behaviour of type T, in scene order.
  template <class T>
  T* Find() const {
    for (Behaviour* b : behaviours)
      if (b->Object().ActiveInHierarchy())
        if (auto* t = dynamic_cast<T*>(b)) return t;
    return nullptr;
  }
  template <class T>
  void FindAll(std::vector<T*>& out, bool includeInactive = false) const {
    for (Behaviour* b : behaviours)
      if (includeInactive || b->Object().ActiveInHierarchy())
        if (auto* t = dynamic_cast<T*>(b)) out.push_back(t);
  }
  // How many behaviours the walk of that hook holds now: those on active objects whose class
  // has it. For tests and benchmarks.
  std::size_t LiveCount(FrameHook hook) const { return liveByHook[static_cast<std::size_t>(hook)].Size(); }
  SceneObject* FindObject(std::string_view name) const;  // first with that name, active or not
  const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects; }

  Time time;
  Input input;
  SequenceScheduler sequences{time};
  Services& services;
  Camera* mainCamera = nullptr;

  PhysicsWorld& Physics() { return *physics; }
  JointWorld& Joints() { return *joints; }
  AnimationSystem& Animation() { return *animation; }
  DrawSystem& Drawing() { return *drawing; }

  // Called by objects and components; not for game code.
  void OnBehaviourAttached(Behaviour& behaviour);
  void OnBehaviourActiveChanged(Behaviour& behaviour);
  void OnActiveChanged(SceneObject& object, bool nowActive);
  void Bear(SceneObject& root);

 private:
  void Tell(Behaviour& behaviour, bool nowActive);
  void AdvanceTime(float realSeconds);
  void RunQueuedStarts();
  void RunPhysicsSteps();
  void DispatchPointer();
  void SetLive(Behaviour& behaviour, bool live);
  template <class Each>
  void ForEachListOf(const Behaviour& behaviour, Each each);
  template <class Hook>
  void ForEachLive(FrameHook which, Hook hook);

  std::vector<std::unique_ptr<SceneObject>> objects;
  std::vector<Behaviour*> behaviours;  // scene order: the order they were attached
  // For each frame hook, the behaviours on active objects whose class has it, in scene order.
  std::array<LiveList<Behaviour>, kFrameHookCount> liveByHook;
  std::vector<Behaviour*> startQueue;
  std::unique_ptr<PhysicsWorld> physics;
  std::unique_ptr<JointWorld> joints;
  std::unique_ptr<AnimationSystem> animation;
  std::unique_ptr<DrawSystem> drawing;
  float physicsAccumulator = 0;
  Behaviour* pointerOver = nullptr;
  bool begun = false;
  int building = 0;  // templates being built now: their objects join when the whole is made
};

template <class T>
T* Behaviour::Find() const {
  return GetScene().Find<T>();
}

}  // namespace updraft
