/*
 * Works out world placement from local values by walking up the parents on each call. Nothing is
 * cached, so a change to a parent shows in its children at once, at a cost that grows with depth.
 * World setters go the other way, removing the parents' share before storing a local value.
 * Changes of parent or sibling order are passed to the World.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// 180 degrees gives -1; 0 and 360 give 1.
float MirrorOf(float degrees) { return std::cos(degrees * kDeg2Rad) < 0 ? -1.0f : 1.0f; }

}  // namespace

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  owner_->world().Reparent(*owner_, parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const { return owner_->world().SiblingIndex(*owner_); }

void Transform::SetSiblingIndex(int index) { owner_->world().SetSiblingIndex(*owner_, index); }

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Each step takes the first child with a matching name and does not go back to try a later one of
// the same name. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->children_) {
      if (child->owner_->name == name) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(current);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Affine2 Transform::localMatrix() const {
  // Scale, then rotate about z, then the side-on mirrors of x and y rotations.
  float r = localEuler_.z * kDeg2Rad;
  float cr = std::cos(r), sr = std::sin(r);
  float mx = MirrorOf(localEuler_.y), my = MirrorOf(localEuler_.x);
  float sx = localScale_.x, sy = localScale_.y;
  // A y turn flips the x row and an x turn the y row: with y at 180, no z turn and scale 1, (2, 3)
  // maps to (-2, 3) before the position is added.
  return {mx * cr * sx, -mx * sr * sy, my * sr * sx, my * cr * sy, localPosition_.x, localPosition_.y};
}

Affine2 Transform::localToWorld() const {
  Affine2 m = localMatrix();
  // Each parent goes on the left, so the innermost matrix is applied first.
  for (const Transform* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
  return m;
}

Vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  Vec2 p = parent_->localToWorld().apply(localPosition_.xy());
  // Depth lies outside the 2D matrix: z simply adds up, unaffected by scale or rotation.
  return {p.x, p.y, parent_->position().z + localPosition_.z};
}

void Transform::SetPosition(Vec3 world) {
  if (!parent_) {
    localPosition_ = world;
    return;
  }
  // Under a parent at x 10 with scale 2, world x 14 is stored as local x 2.
  Vec2 p = parent_->localToWorld().inverse().apply(world.xy());
  localPosition_ = {p.x, p.y, world.z - parent_->position().z};
}

float Transform::rotation() const { return eulerAngles().z; }

void Transform::SetRotation(float degrees) {
  Vec3 e = eulerAngles();
  e.z = degrees;
  SetEulerAngles(e);
}

// Adds the angles axis by axis, so 30 under 350 reads 380; nothing is wrapped.
Vec3 Transform::eulerAngles() const {
  Vec3 e = localEuler_;
  for (const Transform* p = parent_; p; p = p->parent_) e += p->localEuler_;
  return e;
}

void Transform::SetEulerAngles(Vec3 e) {
  Vec3 parentEuler{};
  for (const Transform* p = parent_; p; p = p->parent_) parentEuler += p->localEuler_;
  localEuler_ = e - parentEuler;
}

// Multiplies axis by axis and leaves rotation out, and a mirror made by angles does not turn it
// negative.
Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) {
    s.x *= p->localScale_.x;
    s.y *= p->localScale_.y;
    s.z *= p->localScale_.z;
  }
  return s;
}

}  // namespace engine
