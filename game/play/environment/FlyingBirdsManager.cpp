#include "game/play/environment/FlyingBirdsManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/Objects.h"
#include "game/play/environment/Bird.h"

namespace game {

// As many as can be in the sky at once are made up front and put away, so
// that sending one during play never builds one.
void FlyingBirdsManager::Start() {
  const float interval = std::max(InstentiateBirdAfter, 0.1f);
  const int ready = static_cast<int>(std::ceil(Bird::kLongestCrossing / interval)) + 1;
  for (int i = 0; i < ready; ++i) Make()->SetActive(false);
  InvokeRepeating("InsBird", 0.1f, InstentiateBirdAfter);
}

// The bird is made where its template stands; it picks its own place when it starts.
void FlyingBirdsManager::InsBird() {
  for (const auto& kept : made_) {
    if (!kept || kept->activeSelf()) continue;
    if (auto* again = kept->GetComponent<Bird>()) {
      again->Respawn();
      kept->SetActive(true);
      return;
    }
  }
  Make();
}

// One more kept bird, sent at once.
engine::GameObject* FlyingBirdsManager::Make() {
  engine::GameObject* made = engine::Instantiate("Bird");
  if (auto* fresh = made->GetComponent<Bird>()) {
    fresh->Recycled = true;
    made_.push_back(made);
  }
  return made;
}

MOONBROOM_DESCRIBE(FlyingBirdsManager, engine::Behaviour) {
  MOONBROOM_FIELD(InstentiateBirdAfter);
  type.method("InsBird", &FlyingBirdsManager::InsBird);
}

}  // namespace game
