/*
 * Hangs a fire wave at a set height when it starts, then sways its active shots sideways each
 * frame. Start stores one phase per entry of the wave's MyFires and Update pairs them by index, so
 * that list must keep its order afterwards.
 */
#include "game/play/waves/BigEnemyFireWaveCurtain.h"

#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "game/play/waves/BigEnemyFireWave.h"

namespace game {

void BigEnemyFireWaveCurtain::Start() {
  float x = CentreX;
  if (FollowWitch) {
    if (engine::GameObject* witch = engine::FindWithTag("Player")) x = witch->transform().position().x;
  }
  engine::Vec3 at = transform().position();
  transform().SetPosition({x, Top, at.z});
  Phases.clear();
  if (auto* wave = GetComponent<BigEnemyFireWave>()) {
    for (const auto& shot : wave->MyFires) {
      float height = shot ? shot->transform().localPosition().y : 0;
      // With a wave length of 4, a shot at local height 1 gets a quarter turn, pi/2.
      Phases.push_back(SwayWaveLength > 0 ? 2 * engine::kPi * height / SwayWaveLength : 0);
    }
  }
}

// The swing is added as the change since last frame, so it rides on top of
// each shot's own straight flight.
void BigEnemyFireWaveCurtain::Update() {
  float dt = engine::Time::deltaTime();
  auto* wave = GetComponent<BigEnemyFireWave>();
  if (dt <= 0 || !wave) return;
  float before = Elapsed;
  Elapsed += dt;
  for (size_t i = 0; i < wave->MyFires.size() && i < Phases.size(); ++i) {
    const auto& shot = wave->MyFires[i];
    // A shot still waiting gets none of the swing that passes before it wakes.
    if (!shot || !shot->activeSelf() || shot->isPendingDestroy()) continue;
    float dx = SwayAt(Elapsed, Phases[i]) - SwayAt(before, Phases[i]);
    shot->transform().Translate({dx, 0, 0});
  }
}

float BigEnemyFireWaveCurtain::SwayAt(float seconds, float phase) const {
  if (SwayPeriod <= 0) return 0;
  // Taking off sin(phase) makes the offset 0 at time 0, so no shot jumps at first; phase pi/2
  // swings between 0 and -2 amplitudes.
  return SwayAmplitude * (std::sin(2 * engine::kPi * seconds / SwayPeriod + phase) - std::sin(phase));
}

MOONBROOM_DESCRIBE(BigEnemyFireWaveCurtain, engine::Behaviour) {
  MOONBROOM_FIELD(Top);
  MOONBROOM_FIELD(CentreX);
  MOONBROOM_FIELD(FollowWitch);
  MOONBROOM_FIELD(SwayAmplitude);
  MOONBROOM_FIELD(SwayPeriod);
  MOONBROOM_FIELD(SwayWaveLength);
  MOONBROOM_FIELD(Elapsed);
  MOONBROOM_FIELD(Phases);
}

}  // namespace game
