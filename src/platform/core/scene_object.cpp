#include "platform/core/scene_object.hpp"

#include <algorithm>
#include <cassert>

#include "platform/core/scene.hpp"

namespace updraft {

Scene& Component::GetScene() const { return object->GetScene(); }

bool Component::IsActiveAndEnabled() const { return enabled && object->ActiveInHierarchy(); }

SceneObject::SceneObject(Scene& owner, std::string objectName) : scene(owner), name(std::move(objectName)) {}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  component->object = this;
  Component& c = *component;
  components.push_back(std::move(component));
  c.OnAttached();
  if (auto* b = dynamic_cast<Behaviour*>(&c)) scene.OnBehaviourAttached(*b);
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
  // Parents are told first on activation, children first on deactivation, so a child's
  // deactivated hook still sees its parent's state consistent with its own.
  if (now && born) scene.OnActiveChanged(*this, true);
  for (SceneObject* child : children) child->RefreshActive(now);
  if (!now && born) scene.OnActiveChanged(*this, false);
}

Vec3 SceneObject::Position() const {
  if (!parent) return localPosition;
  return parent->TransformPoint(localPosition);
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
  localPosition = parent ? parent->InverseTransformPoint(world) : world;
}

float SceneObject::Rotation() const { return localRotation + (parent ? parent->Rotation() : 0.0f); }

void SceneObject::SetRotation(float worldDegrees) {
  localRotation = worldDegrees - (parent ? parent->Rotation() : 0.0f);
}

Vec2 SceneObject::LossyScale() const {
  const Vec2 p = parent ? parent->LossyScale() : Vec2{1, 1};
  return {p.x * localScale.x, p.y * localScale.y};
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPosition) {
  assert(newParent != this && "an object cannot be its own parent");
  const Vec3 world = Position();
  const float worldRotation = Rotation();
  if (parent) parent->RemoveChild(this);
  parent = newParent;
  if (parent) parent->children.push_back(this);
  if (keepWorldPosition) {
    SetPosition(world);
    SetRotation(worldRotation);
  }
  RefreshActive(parent ? parent->activeInHierarchy : true);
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
