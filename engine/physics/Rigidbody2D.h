// A physics body: its velocity moves the object in every physics step (so
// never at time scale 0). There is no gravity, mass or bounce in this game:
// contacts are triggers only, and the body type is kept for the data's sake
// (a static body does not move).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D : public Component {
  MOONBROOM_COMPONENT(Rigidbody2D)
 public:
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float gravityScale = 1;  // read from data, unused: the sky has no gravity

  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }

  void OnEnable() override;
  void OnDisable() override;
  // Moves the object by velocity * dt.
  void Integrate(float dt);

 private:
  Vec2 velocity_;
};

}  // namespace engine
