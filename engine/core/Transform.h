// Position, rotation and scale of a game object, relative to its parent.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  GameObject& gameObject() const { return *owner_; }

  // Hierarchy. Children are owned by their parent game object.
  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  // A direct child by name, or a slash-separated path of names ("Panel/Text");
  // inactive children are found too.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  Transform& root();

  // Local values.
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  // Euler angles in degrees. Only z is a real 2D rotation; x and y of 0 or 180
  // mirror the object (a side-on turn), as path facing needs.
  Vec3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vec3 e) { localEuler_ = e; }
  float localRotation() const { return localEuler_.z; }
  void SetLocalRotation(float degrees) { localEuler_.z = degrees; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }

  // World values.
  Vec3 position() const;
  void SetPosition(Vec3 world);
  float rotation() const;  // world rotation about z, degrees
  void SetRotation(float degrees);
  Vec3 eulerAngles() const;
  void SetEulerAngles(Vec3 e);
  Vec3 lossyScale() const;
  void Translate(Vec3 delta) { SetPosition(position() + delta); }

  Affine2 localMatrix() const;
  Affine2 localToWorld() const;
  Vec2 TransformPoint(Vec2 local) const { return localToWorld().apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return localToWorld().inverse().apply(world); }

 private:
  friend class GameObject;
  friend class World;

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{};
  Vec3 localEuler_{};
  Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
