// Carries an object along a bowed arc from one point to another in a set
// time (a shooting star, a rising moon), then leaves it at the end.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class Slerp : public engine::Behaviour {
  MOONBROOM_COMPONENT(Slerp)
 public:
  engine::Ref<engine::GameObject> sunrise;
  engine::Ref<engine::GameObject> sunset;
  float journeyTime = 1;
  // State: game time when the journey began.
  float startTime = 0;

  void Start() override;
  void Update() override;

  // Spherical interpolation of two vectors: the direction turns evenly, the
  // length changes evenly.
  static engine::Vec3 SlerpVectors(engine::Vec3 from, engine::Vec3 to, float t);
};

}  // namespace game
