#include "game/play/environment/CloudsManager.h"

#include "engine/core/Describe.h"
#include "engine/core/Objects.h"

namespace game {

void CloudsManager::Start() { InvokeRepeating("InsClouds", 0.1f, InstentiateCloudAfter); }

// The cloud is made where its template stands; it picks its own place when it starts.
void CloudsManager::InsClouds() { engine::Instantiate("Cloud"); }

MOONBROOM_DESCRIBE(CloudsManager, engine::Behaviour) {
  type.field("InstentiateCloudAfter", &CloudsManager::InstentiateCloudAfter);
  type.method("InsClouds", &CloudsManager::InsClouds);
}

}  // namespace game
