/*
 * Places a drifter before it first moves, then drifts it every frame until it passes the left
 * edge.
 */
#include "game/play/environment/AmbientDrifter.h"

#include "engine/core/Describe.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "game/play/environment/SkyDrift.h"
#include "game/play/environment/TileMovement.h"

namespace game {

void AmbientDrifter::Start() {
  // Respawn may already have placed one that was put away before it started; placing again would
  // redraw its random choices.
  if (!placed_) PlaceOnce();
}

void AmbientDrifter::PlaceOnce() {
  placed_ = true;
  Place();
}

void AmbientDrifter::Update() {
  SkyDrift::Left(transform(), Speed * engine::Time::deltaTime());
  if (transform().position().x >= TileMovement::kGoneX) return;
  if (Recycled) gameObject().SetActive(false);
  else engine::Destroy(gameObject());
}

MOONBROOM_DESCRIBE(AmbientDrifter, engine::Behaviour) { MOONBROOM_FIELD(Speed); }

}  // namespace game
