#include "platform/core/scene_object.hpp"

#include <algorithm>
#include <cassert>

#include "platform/core/scene.hpp"

namespace updraft {

Scene& Component::GetScene() const { return object->GetScene(); }

bool Component::IsActiveAndEnabled() const { return enabled && object->ActiveInHierarchy(); }

SceneObject::SceneObject(Scene& owner, std::string objectName) : scene(owner), name(std::move(objectName)) {}

void SceneObject::Attach(std::unique_ptr<Component> component, FrameHookSet frameHooks) {
  component->object = this;
  component->behaviour = dynamic_cast<Behaviour*>(component.get());
  if (component->behaviour) component->behaviour->frameHooks = frameHooks;
  Component& c = *component;
  components.push_back(std::move(component));
  c.OnAttached();
  if (c.behaviour) scene.OnBehaviourAttached(*c.behaviour);
}

void SceneObject::SetActive(bool active) {
  if (activeSelf == active) return;
  activeSelf = active;
  RefreshActive(parent ? parent->activeInHierarchy : true);
}

void SceneObject::RefreshActive(bool parentActive) {
  const bool now = activeSelf && parentActive;
  if (now == activeInHierarchy) return;
  activeInHierarchy = now;
  // The systems' live lists agree with the flag before any hook runs.
  for (const auto& c : components) c->OnActiveInHierarchyChanged();
  // Parents are told first on activation, children first on deactivation, so a child's
  // deactivated hook still sees its parent's state consistent with its own.
  if (now && born) scene.OnActiveChanged(*this, true);
  for (SceneObject* child : children) child->RefreshActive(now);
  if (!now && born) scene.OnActiveChanged(*this, false);
}

void SceneObject::Refresh() const {
  // The same sums as walking the chain every time, so cached values are bit for bit the same.
  if (parent && !parent->worldValid) parent->Refresh();
  worldPosition = parent ? parent->TransformPoint(localPosition) : localPosition;
  worldRotation = localRotation + (parent ? parent->worldRotation : 0.0f);
  const Vec2 p = parent ? parent->worldScale : Vec2{1, 1};
  worldScale = {p.x * localScale.x, p.y * localScale.y};
  worldValid = true;
}

void SceneObject::Invalidate() {
  if (!worldValid) return;  // nothing below can be valid either
  worldValid = false;
  ++transformVersion;
  for (SceneObject* child : children) child->Invalidate();
}

Vec3 SceneObject::TransformPoint(Vec3 local) const {
  const Vec2 scaled{local.x * localScale.x, local.y * localScale.y};
  const Vec2 turned = Rotate(scaled, localRotation);
  const Vec3 inParent{localPosition.x + turned.x, localPosition.y + turned.y, localPosition.z + local.z};
  return parent ? parent->TransformPoint(inParent) : inParent;
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
  const Vec3 inParent = parent ? parent->InverseTransformPoint(world) : world;
  const Vec2 turned = Rotate({inParent.x - localPosition.x, inParent.y - localPosition.y}, -localRotation);
  const float sx = localScale.x != 0 ? localScale.x : 1.0f;
  const float sy = localScale.y != 0 ? localScale.y : 1.0f;
  return {turned.x / sx, turned.y / sy, inParent.z - localPosition.z};
}

void SceneObject::SetPosition(Vec3 world) {
  SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

void SceneObject::SetRotation(float worldDegrees) {
  SetLocalRotation(worldDegrees - (parent ? parent->Rotation() : 0.0f));
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPosition) {
  assert(newParent != this && "an object cannot be its own parent");
  const Vec3 world = Position();
  const float worldRotation = Rotation();
  if (parent) parent->RemoveChild(this);
  parent = newParent;
  if (parent) parent->AddChild(this);
  Invalidate();  // under another parent the world values are another's
  if (keepWorldPosition) {
    SetPosition(world);
    SetRotation(worldRotation);
  }
  RefreshActive(parent ? parent->activeInHierarchy : true);
}

// Reparenting happens during play (a collected coin rides under the camera): room comes in big
// steps so that a new most-children-at-once seldom reaches the heap.
void SceneObject::AddChild(SceneObject* child) {
  constexpr std::size_t kFirstRoom = 16;
  if (children.size() == children.capacity()) children.reserve(std::max(kFirstRoom, children.capacity() * 2));
  children.push_back(child);
}

void SceneObject::RemoveChild(SceneObject* child) {
  children.erase(std::remove(children.begin(), children.end(), child), children.end());
}

SceneObject* SceneObject::FindChild(std::string_view childName) {
  for (SceneObject* c : children) {
    if (c->name == childName) return c;
    if (SceneObject* deeper = c->FindChild(childName)) return deeper;
  }
  return nullptr;
}

}  // namespace updraft
