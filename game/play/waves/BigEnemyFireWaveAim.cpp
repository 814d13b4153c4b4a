#include "game/play/waves/BigEnemyFireWaveAim.h"

#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/Objects.h"

namespace game {

// With the witch gone (her run just ended) the wave keeps its drawn heading.
void BigEnemyFireWaveAim::Start() {
  engine::GameObject* witch = engine::FindWithTag("Player");
  if (!witch) return;
  engine::Vec3 to = witch->transform().position() - transform().position();
  if (to.xy().length() < 1e-3f) return;
  float heading = std::atan2(to.y, to.x) * engine::kRad2Deg;
  transform().SetRotation(heading - BaseHeading);
}

MOONBROOM_DESCRIBE(BigEnemyFireWaveAim, engine::Behaviour) { MOONBROOM_FIELD(BaseHeading); }

}  // namespace game
