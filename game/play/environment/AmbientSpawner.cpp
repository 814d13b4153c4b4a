#include "game/play/environment/AmbientSpawner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/Objects.h"
#include "engine/render/RenderSystem.h"
#include "game/play/environment/AmbientDrifter.h"

namespace game {

void AmbientSpawner::StartSending(const char* send, float interval, float longestCrossing) {
  const int ready = static_cast<int>(std::ceil(longestCrossing / std::max(interval, 0.1f))) + 1;
  for (int i = 0; i < ready; ++i) Make()->SetActive(false);
  InvokeRepeating(send, 0.1f, interval);
}

// It is made where its template stands; it picks its own place when it starts.
void AmbientSpawner::SendOne() {
  for (const auto& kept : made_) {
    if (!kept || kept->activeSelf()) continue;
    if (auto* again = kept->GetComponent<AmbientDrifter>()) {
      again->Respawn();
      kept->SetActive(true);
      return;
    }
  }
  Make();
}

// One more kept one, sent at once. Its pictures are made now, both ways if
// it may face either way, so its first crossing makes none mid-play.
engine::GameObject* AmbientSpawner::Make() {
  engine::GameObject* made = engine::Instantiate(template_);
  if (auto* fresh = made->GetComponent<AmbientDrifter>()) {
    fresh->Recycled = true;
    made_.push_back(made);
    engine::RenderSystem::Of(made->world()).PrepareDraws(*made, fresh->FacesEitherWay());
  }
  return made;
}

MOONBROOM_DESCRIBE(AmbientSpawner, engine::Behaviour) {}

}  // namespace game
