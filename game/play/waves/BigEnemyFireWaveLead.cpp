#include "game/play/waves/BigEnemyFireWaveLead.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "game/play/waves/BigEnemyFireWave.h"
#include "game/play/waves/BigEnemyFireWaveOne.h"

namespace game {

// The first shots leave at once, before her speed is known: they aim straight at her.
void BigEnemyFireWaveLead::Start() {
  if (engine::GameObject* witch = engine::FindWithTag("Player")) {
    LastWitchPosition = witch->transform().position();
    HasSeenWitch = true;
  }
  AimShots(false);
}

// Shots still waiting for their turn are re-aimed every frame, so each leaves
// with the newest estimate; a shot in flight keeps its heading.
void BigEnemyFireWaveLead::Update() {
  float dt = engine::Time::deltaTime();
  engine::GameObject* witch = engine::FindWithTag("Player");
  if (!witch || dt <= 0) return;
  engine::Vec3 now = witch->transform().position();
  if (HasSeenWitch) {
    engine::Vec2 seen = (now - LastWitchPosition).xy() / dt;
    float follow = VelocitySmoothing > 0 ? std::min(1.0f, dt / VelocitySmoothing) : 1.0f;
    WitchVelocity = WitchVelocity + (seen - WitchVelocity) * follow;
  }
  LastWitchPosition = now;
  HasSeenWitch = true;
  AimShots(true);
}

void BigEnemyFireWaveLead::AimShots(bool onlyWaiting) {
  auto* wave = GetComponent<BigEnemyFireWave>();
  engine::GameObject* witch = engine::FindWithTag("Player");
  if (!wave || !witch) return;  // with her gone the shots keep their drawn headings
  engine::Vec2 at = witch->transform().position().xy();
  for (const auto& shot : wave->MyFires) {
    if (!shot || (onlyWaiting && shot->activeSelf())) continue;
    auto* one = shot->GetComponent<BigEnemyFireWaveOne>();
    if (!one) continue;
    engine::Vec2 from = shot->transform().position().xy();
    engine::Vec2 aim = InterceptPoint(from, one->MovingSpeed, at, WitchVelocity, MaxLeadSeconds) - from;
    if (aim.length() < 1e-3f) continue;
    shot->transform().SetRotation(std::atan2(aim.y, aim.x) * engine::kRad2Deg);
  }
}

// Solves |at + velocity t - from| = speed t for the first t > 0.
engine::Vec2 BigEnemyFireWaveLead::InterceptPoint(engine::Vec2 from, float speed, engine::Vec2 at,
                                                  engine::Vec2 velocity, float maxSeconds) {
  engine::Vec2 d = at - from;
  float a = velocity.dot(velocity) - speed * speed;
  float b = 2 * d.dot(velocity);
  float c = d.dot(d);
  float t = -1;
  if (std::fabs(a) < 1e-6f) {
    if (b < 0) t = -c / b;
  } else {
    float disc = b * b - 4 * a * c;
    if (disc >= 0) {
      float root = std::sqrt(disc);
      float t1 = (-b - root) / (2 * a);
      float t2 = (-b + root) / (2 * a);
      if (t1 > t2) std::swap(t1, t2);
      t = t1 > 0 ? t1 : t2;
    }
  }
  if (!(t > 0)) return at;
  return at + velocity * std::min(t, maxSeconds);
}

MOONBROOM_DESCRIBE(BigEnemyFireWaveLead, engine::Behaviour) {
  MOONBROOM_FIELD(MaxLeadSeconds);
  MOONBROOM_FIELD(VelocitySmoothing);
  MOONBROOM_FIELD(WitchVelocity);
  MOONBROOM_FIELD(LastWitchPosition);
  MOONBROOM_FIELD(HasSeenWitch);
}

}  // namespace game
