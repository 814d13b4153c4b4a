/*
 * Registers the body while it is enabled; PhysicsSystem then calls Integrate at the start of each
 * step, before it places the colliders. The motion goes straight into the transform, and the
 * colliders follow from there.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

void Rigidbody2D::OnEnable() { PhysicsSystem::Of(gameObject().world()).Add(*this); }

void Rigidbody2D::OnDisable() {
  if (auto* physics = gameObject().world().GetSubsystem<PhysicsSystem>()) physics->Remove(*this);
}

void Rigidbody2D::Integrate(float dt) {
  // A body at rest returns before it touches the transform.
  if (bodyType == RigidbodyType2D::Static || (velocity_.x == 0 && velocity_.y == 0)) return;
  // A velocity of (3, 0) over a step of 0.02 moves it by 0.06 in x; z stays.
  transform().Translate(Vec3{velocity_ * dt, 0});
}

MOONBROOM_DESCRIBE(Rigidbody2D, Component) {
  type.property<Vec2>("velocity", &Rigidbody2D::velocity, &Rigidbody2D::SetVelocity);
  type.enumField<RigidbodyType2D>("bodyType", &Rigidbody2D::bodyType,
                                  {{"Dynamic", RigidbodyType2D::Dynamic},
                                   {"Kinematic", RigidbodyType2D::Kinematic},
                                   {"Static", RigidbodyType2D::Static}});
  MOONBROOM_FIELD(gravityScale);
}

}  // namespace engine
