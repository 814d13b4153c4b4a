#include "engine/physics/LayerContactFilter.h"

#include <box2d/b2_fixture.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

bool LayerContactFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  const auto* a = PhysicsSystem::ColliderOf(*fixtureA);
  const auto* b = PhysicsSystem::ColliderOf(*fixtureB);
  if (!a || !b || &a->collider->gameObject() == &b->collider->gameObject()) return false;
  // These are the layers stored at the last Sync, which refilters the fixture when an object's
  // layer changes.
  if (Physics2D::GetIgnoreLayerCollision(a->layer, b->layer)) return false;
  const Rigidbody2D* bodyA = a->collider->attachedRigidbody();
  // Two colliders without a body may touch, so a null on both sides must not count as the same
  // body.
  return !bodyA || bodyA != b->collider->attachedRigidbody();
}

}  // namespace engine
