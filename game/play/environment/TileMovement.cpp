/*
 * Drifts a tile left and swaps its picture. Start collects the numbered children into variations,
 * Update moves the tile and calls on EnvManager once it is past kGoneX, and OnVariantOffOther
 * changes the picture through ShowVariant. They share currentOn, the index on show.
 */
#include "game/play/environment/TileMovement.h"

#include <string>

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "game/play/environment/EnvManager.h"
#include "game/play/environment/SkyDrift.h"

namespace game {

void TileMovement::Start() {
  variations.clear();
  int children = transform().childCount();
  for (int n = 1; n <= children; ++n) {
    engine::Transform* child = transform().Find(std::to_string(n));
    if (!child) {
      engine::Log::Error("TileMovement: tile '" + gameObject().path() + "' has no variant child named \"" +
                         std::to_string(n) + "\"");
      // Later variants close the gap: with children 1, 3 and 4, the search covers 1 to 3, logs 2,
      // puts 3 at index 1 and never looks for 4.
      continue;
    }
    variations.push_back(&child->gameObject());
  }
  ShowVariant(currentOn, true);
}

void TileMovement::Update() {
  SkyDrift::Left(transform(), Speed * engine::Time::deltaTime());
  if (transform().position().x < kGoneX) {
    if (EnvManager* manager = envmanager.get()) manager->RearrangeTiles();
  }
}

void TileMovement::OnVariantOffOther() {
  ShowVariant(currentOn, false);
  currentOn = engine::Random::RangeInt(0, static_cast<int>(variations.size()));
  ShowVariant(currentOn, true);
}

void TileMovement::ShowVariant(int index, bool on) {
  // An index outside the list is ignored, so a tile without variants can still be asked to swap.
  if (index < 0 || index >= static_cast<int>(variations.size())) return;
  if (engine::GameObject* variant = variations[static_cast<size_t>(index)].get()) variant->SetActive(on);
}

MOONBROOM_DESCRIBE(TileMovement, engine::Behaviour) {
  MOONBROOM_FIELD(Speed);
  MOONBROOM_FIELD(envmanager);
  MOONBROOM_FIELD(variations);
  MOONBROOM_FIELD(currentOn);
  type.method("OnVariantOffOther", &TileMovement::OnVariantOffOther);
}

}  // namespace game
