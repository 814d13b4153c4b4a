#include "game/play/environment/CloudsManager.h"

#include "engine/core/Describe.h"
#include "engine/core/Objects.h"
#include "game/play/environment/Cloud.h"

namespace game {

void CloudsManager::Start() { InvokeRepeating("InsClouds", 0.1f, InstentiateCloudAfter); }

// The cloud is made where its template stands; it picks its own place when it starts.
void CloudsManager::InsClouds() {
  for (const auto& kept : made_) {
    if (!kept || kept->activeSelf()) continue;
    if (auto* again = kept->GetComponent<Cloud>()) {
      again->Respawn();
      kept->SetActive(true);
      return;
    }
  }
  engine::GameObject* made = engine::Instantiate("Cloud");
  if (auto* fresh = made->GetComponent<Cloud>()) {
    fresh->Recycled = true;
    made_.push_back(made);
  }
}

MOONBROOM_DESCRIBE(CloudsManager, engine::Behaviour) {
  type.field("InstentiateCloudAfter", &CloudsManager::InstentiateCloudAfter);
  type.method("InsClouds", &CloudsManager::InsClouds);
}

}  // namespace game
