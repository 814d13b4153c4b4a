/*
 * Cuts a gap at a random height into a wave by removing the child shots whose centres fall inside
 * it.
 */
#include "game/play/waves/BigEnemyFireWaveWall.h"

#include <cmath>
#include <vector>

#include "engine/core/Describe.h"
#include "engine/core/Objects.h"
#include "engine/services/Random.h"
#include "game/play/waves/BigEnemyFireWave.h"
#include "game/play/waves/PooledFireWave.h"

namespace game {

// Runs before the wave's first frame, so the shots in the gap never fly.
void BigEnemyFireWaveWall::Awake() {
  engine::Vec3 at = transform().position();
  // Comes before the gap test, which compares world heights: at y 0 the shots' heights no longer
  // depend on where the wave was created.
  transform().SetPosition({at.x, 0, at.z});
  GapCentre = engine::Random::Range(GapLowest, GapHighest);
  auto* wave = gameObject().GetComponent<BigEnemyFireWave>();
  std::vector<engine::GameObject*> inGap;
  // Collected first and removed afterwards, so the child list is not changed while it is walked.
  for (engine::Transform* shot : transform().children())
    if (std::fabs(shot->position().y - GapCentre) < GapSize / 2) inGap.push_back(&shot->gameObject());
  for (engine::GameObject* shot : inGap) {
    // Off the list, a gap shot cannot be switched back on by OnOneByOneCo.
    if (wave) std::erase_if(wave->MyFires, [shot](const auto& fire) { return fire.get() == shot; });
    shot->SetActive(false);
    PooledFireWave::Remove(*shot);
  }
}

MOONBROOM_DESCRIBE(BigEnemyFireWaveWall, engine::Behaviour) {
  MOONBROOM_FIELD(GapSize);
  MOONBROOM_FIELD(GapLowest);
  MOONBROOM_FIELD(GapHighest);
  MOONBROOM_FIELD(GapCentre);
}

}  // namespace game
