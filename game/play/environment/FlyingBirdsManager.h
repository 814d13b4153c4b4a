// Sends a new bird across the sky at a fixed interval, for the whole play scene.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class FlyingBirdsManager : public engine::Behaviour {
  MOONBROOM_COMPONENT(FlyingBirdsManager)
 public:
  float InstentiateBirdAfter = 5;

  void Start() override;
  void InsBird();

 private:
  engine::GameObject* Make();
  // Every bird this spawner made; those past the left edge are sent again.
  std::vector<engine::Ref<engine::GameObject>> made_;
};

}  // namespace game
