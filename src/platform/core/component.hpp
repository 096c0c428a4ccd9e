#pragma once

namespace updraft {

class Behaviour;
class Scene;
class SceneObject;

// Anything attached to a scene object: behaviours, sprites, colliders, animators, ...
// Components live as long as their object, which lives as long as the scene.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  SceneObject& Object() const { return *object; }
  Scene& GetScene() const;
  // Active in the hierarchy and enabled.
  bool IsActiveAndEnabled() const;
  // This component as a behaviour, or null: found once when it is added, so that frame paths
  // need no casts.
  Behaviour* AsBehaviour() const { return behaviour; }

  bool enabled = true;

 protected:
  // Called once when the component is added, before any hook: systems register here.
  virtual void OnAttached() {}
  // The object has just gone active or inactive in the hierarchy, before any hook hears of it:
  // systems keep their lists of live members here.
  virtual void OnActiveInHierarchyChanged() {}

 private:
  friend class SceneObject;
  SceneObject* object = nullptr;
  Behaviour* behaviour = nullptr;
};

}  // namespace updraft
