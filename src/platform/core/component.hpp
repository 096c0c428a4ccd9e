#pragma once

namespace updraft {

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

  bool enabled = true;

 protected:
  // Called once when the component is added, before any hook: systems register here.
  virtual void OnAttached() {}

 private:
  friend class SceneObject;
  SceneObject* object = nullptr;
};

}  // namespace updraft
