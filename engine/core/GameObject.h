// A scene object: a name, tag, layer and active flag, its transform, its
// components and (through the transform) its children, which it owns.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class TypeInfo;
class World;

class GameObject final : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  std::string name;
  int layer = 0;

  const std::string& tag() const { return tag_; }
  // The world's index of tags follows at once.
  void SetTag(std::string tag);

  World& world() const { return *world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  // True from Destroy() until the end-of-frame removal.
  bool isPendingDestroy() const { return pendingDestroy_; }

  // Components.
  Component* AddComponent(const TypeInfo& type);
  template <class T>
  T* AddComponent() {
    return static_cast<T*>(AddComponent(T::StaticType()));
  }
  Component* GetComponent(const TypeInfo& type) const;
  template <class T>
  T* GetComponent() const {
    return static_cast<T*>(GetComponent(T::StaticType()));
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (IsA(*c, T::StaticType())) out.push_back(static_cast<T*>(c.get()));
    return out;
  }
  // Self first, then children depth first; inactive children only when asked.
  Component* GetComponentInChildren(const TypeInfo& type, bool includeInactive = false) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return static_cast<T*>(GetComponentInChildren(T::StaticType(), includeInactive));
  }
  void GetComponentsInChildren(const TypeInfo& type, std::vector<Component*>& out, bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<Component*> found;
    GetComponentsInChildren(T::StaticType(), found, includeInactive);
    std::vector<T*> out;
    for (Component* c : found) out.push_back(static_cast<T*>(c));
    return out;
  }
  // Self first, then each parent up to the root.
  Component* GetComponentInParent(const TypeInfo& type) const;
  template <class T>
  T* GetComponentInParent() const {
    return static_cast<T*>(GetComponentInParent(T::StaticType()));
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // The template this object was made from, if any (for diagnostics).
  const std::string& sourceTemplate() const { return sourceTemplate_; }
  // For loaders, before the object is placed in a scene: no callbacks run.
  void SetInitialActive(bool active) { activeSelf_ = active; }
  void SetSourceTemplate(std::string name) { sourceTemplate_ = std::move(name); }
  std::string path() const;  // "Root/Child/Grandchild"

 private:
  friend class World;
  friend class Transform;
  friend class ObjectIndex;
  static bool IsA(const Component& c, const TypeInfo& type);

  World* world_;
  Transform transform_;
  std::vector<std::unique_ptr<GameObject>> ownedChildren_;
  std::vector<std::unique_ptr<Component>> components_;
  std::string sourceTemplate_;
  std::string tag_ = "Untagged";
  int sibling_ = 0;  // its place among its siblings (or its scene's roots)
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool pendingDestroy_ = false;
  bool destroying_ = false;
  bool persistent_ = false;
};

}  // namespace engine
