// Sends a new cloud across the sky at a fixed interval, for the whole play scene.
#pragma once

#include "engine/core/Component.h"

namespace game {

class CloudsManager : public engine::Behaviour {
  MOONBROOM_COMPONENT(CloudsManager)
 public:
  float InstentiateCloudAfter = 7;

  void Start() override;
  void InsClouds();
};

}  // namespace game
