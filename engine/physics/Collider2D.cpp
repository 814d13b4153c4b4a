/*
 * Keeps a collider registered with its world's PhysicsSystem for as long as it is enabled.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/services/Log.h"

namespace engine {

Rigidbody2D* Collider2D::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody2D>(); }

void Collider2D::OnEnable() {
  if (!isTrigger) {
    // Shared by all colliders, so only the first one without the trigger mark is reported.
    static bool warned = false;
    if (!warned) {
      warned = true;
      Log::Warn("Collider on '" + gameObject().path() + "' is not marked as a trigger: every collider is one");
    }
  }
  PhysicsSystem::Of(gameObject().world()).Add(*this);
}

void Collider2D::OnDisable() {
  // Looks the system up instead of calling Of, which would create a new one just to remove from
  // it.
  if (auto* physics = gameObject().world().GetSubsystem<PhysicsSystem>()) physics->Remove(*this);
}

MOONBROOM_DESCRIBE(Collider2D, Behaviour) {
  MOONBROOM_FIELD(offset);
  MOONBROOM_FIELD(isTrigger);
}

}  // namespace engine
