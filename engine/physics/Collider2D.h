// The base of the 2D colliders. Every collider is a trigger: two enabled
// colliders whose layers touch report OnTriggerEnter2D to every component of
// both objects when they start to overlap (PhysicsSystem). The shape follows
// the object's world transform, offset in the object's own units.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/BodyPose.h"
#include "engine/physics/BodyShape.h"

namespace engine {

class Rigidbody2D;

class Collider2D : public Behaviour {
  MOONBROOM_COMPONENT(Collider2D)
 public:
  Vec2 offset;
  // Kept for data written with solid colliders in mind; every collider acts as a trigger.
  bool isTrigger = true;

  // The shape for a body standing at `pose` (the object's world transform).
  virtual BodyShape ShapeFor(const BodyPose& pose) const = 0;
  // The outline in world units (circles as 16-gons), for the debug overlay.
  virtual std::vector<Vec2> WorldOutline() const = 0;
  // The nearest body on this object or a parent; colliders of one body never touch.
  Rigidbody2D* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  int physicsSlot_ = -1;
  uint32_t physicsSerial_ = 0;  // renewed on every registration, so stale contacts are told apart
};

}  // namespace engine
