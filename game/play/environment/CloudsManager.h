// Sends a new cloud across the sky at a fixed interval, for the whole play scene.
#pragma once

#include "game/play/environment/AmbientSpawner.h"

namespace game {

class CloudsManager : public AmbientSpawner {
  MOONBROOM_COMPONENT(CloudsManager)
 public:
  CloudsManager() : AmbientSpawner("Cloud") {}
  float InstentiateCloudAfter = 7;

  void Start() override;
  void InsClouds() { SendOne(); }
};

}  // namespace game
