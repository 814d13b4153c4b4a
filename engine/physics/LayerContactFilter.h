// Decides for Box2D which collider pairs may touch: layers that collide,
// different objects, different bodies. Reads only engine data, so it is safe
// inside Box2D's step.
#pragma once

#include <box2d/b2_world_callbacks.h>

namespace engine {

class LayerContactFilter final : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
};

}  // namespace engine
