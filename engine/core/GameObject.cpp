/*
 * Finds components on an object, below it or above it by walking the transform tree, and passes
 * changes that concern the whole scene (active state, added components, tags) to the world. The
 * searches accept a component whose type passes isA, and the pointers they return stay owned by
 * the object.
 */
#include "engine/core/GameObject.h"

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name_) : name(std::move(name_)), world_(&world), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) { world_->SetActive(*this, active); }

void GameObject::SetTag(std::string tag) {
  if (tag == tag_) return;
  std::string old = std::exchange(tag_, std::move(tag));
  // tag_ already holds the new tag here, so the old one is passed along. The per-object entry
  // moves only while the object is active in the hierarchy.
  world_->index().TagChanged(old, tag_);
  if (activeInHierarchy_) world_->index().Retagged(*this, old);
}

bool GameObject::IsA(const Component& c, const TypeInfo& type) { return c.type().isA(type); }

Component* GameObject::AddComponent(const TypeInfo& type) { return world_->AddComponent(*this, type); }

Component* GameObject::GetComponent(const TypeInfo& type) const {
  for (const auto& c : components_)
    if (c->type().isA(type)) return c.get();
  return nullptr;
}

Component* GameObject::GetComponentInChildren(const TypeInfo& type, bool includeInactive) const {
  // An inactive starting object yields nothing, even for its own components, unless inactive ones
  // are included.
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (Component* c = GetComponent(type)) return c;
  for (Transform* child : transform_.children()) {
    const GameObject& go = child->gameObject();
    if (!includeInactive && !go.activeSelf_) continue;
    if (Component* c = go.GetComponentInChildren(type, includeInactive)) return c;
  }
  return nullptr;
}

// Appends to out without clearing it, so results can be gathered over several calls.
void GameObject::GetComponentsInChildren(const TypeInfo& type, std::vector<Component*>& out,
                                         bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_)
    if (c->type().isA(type)) out.push_back(c.get());
  for (Transform* child : transform_.children()) {
    const GameObject& go = child->gameObject();
    if (!includeInactive && !go.activeSelf_) continue;
    go.GetComponentsInChildren(type, out, includeInactive);
  }
}

Component* GameObject::GetComponentInParent(const TypeInfo& type) const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (Component* c = t->gameObject().GetComponent(type)) return c;
  return nullptr;
}

std::string GameObject::path() const {
  std::string p = name;
  // Built from the leaf upwards: "C", then "B/C", then "A/B/C".
  for (const Transform* t = transform_.parent(); t; t = t->parent()) p = t->gameObject().name + "/" + p;
  return p;
}

}  // namespace engine
