// Sends a new cloud across the sky at a fixed interval, for the whole play scene.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class CloudsManager : public engine::Behaviour {
  MOONBROOM_COMPONENT(CloudsManager)
 public:
  float InstentiateCloudAfter = 7;

  void Start() override;
  void InsClouds();

 private:
  engine::GameObject* Make();
  // Every cloud this spawner made; those past the left edge are sent again.
  std::vector<engine::Ref<engine::GameObject>> made_;
};

}  // namespace game
