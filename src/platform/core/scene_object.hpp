#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/frame_hooks.hpp"
#include "platform/core/math.hpp"

namespace updraft {

class Behaviour;
class ObjectPool;

// One object of the scene: a name, a tag, an active flag, a transform relative to its parent
// and the components attached to it. Objects have stable addresses for the life of the scene.
class SceneObject {
 public:
  SceneObject(Scene& scene, std::string name);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& Name() const { return name; }
  Scene& GetScene() const { return scene; }
  std::string tag;

  // --- activation -------------------------------------------------------------------------
  bool ActiveSelf() const { return activeSelf; }
  bool ActiveInHierarchy() const { return activeInHierarchy; }
  // Runs the awake / activated / deactivated hooks of every object whose state changes.
  void SetActive(bool active);

  // --- transform ----------------------------------------------------------------------------
  // World values are kept until this object or one above it changes its local ones; writing
  // the value already held changes nothing (animations write their pose every frame).
  Vec3 LocalPosition() const { return localPosition; }
  void SetLocalPosition(Vec3 p) {
    if (SameBits(p, localPosition)) return;
    localPosition = p;
    Invalidate();
  }
  float LocalRotation() const { return localRotation; }  // degrees about z, counter-clockwise
  void SetLocalRotation(float degrees) {
    if (SameBits(degrees, localRotation)) return;
    localRotation = degrees;
    Invalidate();
  }
  Vec3 LocalScale() const { return localScale; }
  void SetLocalScale(Vec3 s) {
    if (SameBits(s, localScale)) return;
    localScale = s;
    Invalidate();
  }

  Vec3 Position() const {  // world
    if (!worldValid) Refresh();
    return worldPosition;
  }
  void SetPosition(Vec3 world);
  float Rotation() const {  // world degrees
    if (!worldValid) Refresh();
    return worldRotation;
  }
  void SetRotation(float worldDegrees);
  Vec2 LossyScale() const {  // world scale, ignoring rotation skew
    if (!worldValid) Refresh();
    return worldScale;
  }
  // Goes up each time the world values are forgotten: while it holds, the world position,
  // rotation and scale are what they were, so a system may keep what it worked out from them.
  std::uint32_t TransformVersion() const { return transformVersion; }
  Vec3 TransformPoint(Vec3 local) const;          // local -> world
  Vec3 InverseTransformPoint(Vec3 world) const;   // world -> local

  SceneObject* Parent() const { return parent; }
  void SetParent(SceneObject* newParent, bool keepWorldPosition = true);
  const std::vector<SceneObject*>& Children() const { return children; }
  SceneObject* FindChild(std::string_view childName);  // depth first, includes inactive

  // --- components ---------------------------------------------------------------------------
  template <class T, class... Args>
  T& Add(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned), FrameHooksOf<T>());
    return ref;
  }
  template <class T>
  T* Get() const {
    for (const auto& c : components)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // Self first, then children depth first; inactive children included.
  template <class T>
  T* GetInChildren() const {
    if (T* t = Get<T>()) return t;
    for (SceneObject* c : children)
      if (T* t = c->GetInChildren<T>()) return t;
    return nullptr;
  }
  template <class T>
  T* GetInParents() const {
    for (const SceneObject* o = this; o; o = o->parent)
      if (T* t = o->Get<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

  // The pool this object belongs to once it has joined one, or null.
  ObjectPool* Pool() const { return pool; }

 private:
  friend class Scene;
  friend class ObjectPool;
  // `frameHooks` counts only when the component is a behaviour.
  void Attach(std::unique_ptr<Component> component, FrameHookSet frameHooks);
  void RefreshActive(bool parentActive);
  void RemoveChild(SceneObject* child);
  void AddChild(SceneObject* child);
  // Works out the world values from the parent's, which it works out first: so an object whose
  // world values are known has a parent whose are too.
  void Refresh() const;
  // Forgets the world values here and below; stops where they are forgotten already.
  void Invalidate();
  // Bit for bit, so that a write of -0 over 0 still counts as a change.
  template <class V>
  static bool SameBits(const V& a, const V& b) {
    return std::memcmp(&a, &b, sizeof(V)) == 0;
  }

  Scene& scene;
  std::string name;
  bool activeSelf = true;
  bool activeInHierarchy = true;
  bool born = false;  // lifecycle hooks run only once the scene has taken the object in
  Vec3 localPosition;
  float localRotation = 0;
  Vec3 localScale{1, 1, 1};
  mutable Vec3 worldPosition;
  mutable float worldRotation = 0;
  mutable Vec2 worldScale{1, 1};
  mutable bool worldValid = false;
  std::uint32_t transformVersion = 0;
  SceneObject* parent = nullptr;
  std::vector<SceneObject*> children;
  std::vector<std::unique_ptr<Component>> components;
  ObjectPool* pool = nullptr;
};

// Shows or hides an object that a scene may not have built (a menu left out of a test scene).
inline void Show(SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace updraft
