// Aims the shots of a boss's fire wave where the witch will be when they reach
// her, from how she has been flying since the wave was let go: a burst that
// leads her cannot be dodged by holding one steady course, only by turning.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class BigEnemyFireWaveLead : public engine::Behaviour {
  MOONBROOM_COMPONENT(BigEnemyFireWaveLead)
 public:
  // Never aim further ahead than the place she reaches in this time.
  float MaxLeadSeconds = 1.5f;
  // How quickly the estimate of her speed follows her (seconds to catch up).
  float VelocitySmoothing = 0.15f;
  // State: her estimated velocity and where she was last frame.
  engine::Vec2 WitchVelocity;
  engine::Vec3 LastWitchPosition;
  bool HasSeenWitch = false;

  void Start() override;
  void Update() override;

  // Where a shot at `from` flying at `speed` meets a target at `at` that keeps
  // flying at `velocity`, looking no more than `maxSeconds` ahead; the target
  // itself when the shot cannot catch it.
  static engine::Vec2 InterceptPoint(engine::Vec2 from, float speed, engine::Vec2 at, engine::Vec2 velocity,
                                     float maxSeconds);

 private:
  void AimShots(bool onlyWaiting);
};

}  // namespace game
