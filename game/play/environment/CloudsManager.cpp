#include "game/play/environment/CloudsManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/Objects.h"
#include "game/play/environment/Cloud.h"

namespace game {

// As many as can be in the sky at once are made up front and put away, so
// that sending one during play never builds one.
void CloudsManager::Start() {
  const float interval = std::max(InstentiateCloudAfter, 0.1f);
  const int ready = static_cast<int>(std::ceil(Cloud::kLongestCrossing / interval)) + 1;
  for (int i = 0; i < ready; ++i) Make()->SetActive(false);
  InvokeRepeating("InsClouds", 0.1f, InstentiateCloudAfter);
}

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
  Make();
}

// One more kept cloud, sent at once.
engine::GameObject* CloudsManager::Make() {
  engine::GameObject* made = engine::Instantiate("Cloud");
  if (auto* fresh = made->GetComponent<Cloud>()) {
    fresh->Recycled = true;
    made_.push_back(made);
  }
  return made;
}

MOONBROOM_DESCRIBE(CloudsManager, engine::Behaviour) {
  MOONBROOM_FIELD(InstentiateCloudAfter);
  type.method("InsClouds", &CloudsManager::InsClouds);
}

}  // namespace game
