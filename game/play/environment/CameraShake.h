// Shakes the camera it sits on for a moment, in real time (the play may be
// frozen behind a death): a jolt that fades out, then the camera is back
// where it stood.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class CameraShake : public engine::Behaviour {
  MOONBROOM_COMPONENT(CameraShake)
 public:
  // The camera's shake of the loaded scene, if it has one.
  static void Shake(float strength, float seconds);
  // The two shakes of the play: the witch falls, a boss falls (bigger).
  static void WitchDown() { Shake(0.22f, 0.45f); }
  static void BossDown() { Shake(0.4f, 0.7f); }

  void Awake() override;
  void Update() override;
  bool shaking() const { return left_ > 0; }

 private:
  float Jitter(float reach);

  engine::Vec3 rest_{};
  unsigned seed_ = 2463534242u;
  float strength_ = 0, seconds_ = 0, left_ = 0;
};

}  // namespace game
