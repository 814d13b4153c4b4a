/*
 * Starts the repeating cloud call.
 */
#include "game/play/environment/CloudsManager.h"

#include "engine/core/Describe.h"
#include "game/play/environment/Cloud.h"

namespace game {

// At the default interval the stock is ceil(36 / 7) + 1 = 7 clouds.
void CloudsManager::Start() { StartSending("InsClouds", InstentiateCloudAfter, Cloud::kLongestCrossing); }

MOONBROOM_DESCRIBE(CloudsManager, AmbientSpawner) {
  MOONBROOM_FIELD(InstentiateCloudAfter);
  type.method("InsClouds", &CloudsManager::InsClouds);
}

}  // namespace game
