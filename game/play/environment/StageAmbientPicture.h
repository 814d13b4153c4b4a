// On the cloud and bird templates: dresses each cloud or bird in the current
// stage's pictures from the stages file (a castle's bats, a marsh's wisps),
// so one spawner and one template serve every stage.
#pragma once

#include "engine/core/Component.h"

namespace game {

class StageAmbientPicture : public engine::Behaviour {
  MOONBROOM_COMPONENT(StageAmbientPicture)
 public:
  // A bird takes the stage's two flight frames; a cloud one of its cloud pictures.
  bool IsBird = false;

  void Awake() override;
};

}  // namespace game
