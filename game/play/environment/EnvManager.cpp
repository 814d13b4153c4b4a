/*
 * Start looks up the current stage, switches on its background set and copies that set's tiles
 * into PooledTiles. From then on the tiles drive the work: one that has drifted out calls
 * RearrangeTiles, which treats the front of PooledTiles as the tile to move. The list order must
 * therefore match the order on screen, leftmost first.
 */
#include "game/play/environment/EnvManager.h"

#include <string>

#include "engine/core/Describe.h"
#include "engine/services/Log.h"
#include "game/core/GameManager.h"
#include "game/core/StageRules.h"
#include "game/play/environment/TileMovement.h"

namespace game {

// Sets are numbered from 1, so 3 reads slot 2, Env3. SkySetTiles must keep the same order, or the
// row would hold tiles of a set that is not on show.
engine::GameObject* EnvManager::SkySet(int set) const {
  const engine::Ref<engine::GameObject>* sets[] = {&Env1, &Env2, &Env3, &Env4, &Env5};
  return sets[set - 1]->get();
}

const std::vector<engine::Ref<engine::GameObject>>* EnvManager::SkySetTiles(int set) const {
  const std::vector<engine::Ref<engine::GameObject>>* tiles[] = {&Env1TilesToPool, &Env2TilesToPool, &Env3TilesToPool,
                                                                 &Env4TilesToPool, &Env5TilesToPool};
  return tiles[set - 1];
}

void EnvManager::Start() {
  // Emptied before the early returns, so a stage without a usable set leaves no row and
  // RearrangeTiles does nothing.
  PooledTiles.clear();
  const StageRules::Stage* stage = StageRules::Get().stage(GameManager::CurrentStage);
  if (!stage) return;  // no such stage: the sky stays empty
  // Which set a stage shows is the stages file's choice.
  if (stage->skySet > kSkySets) {
    engine::Log::Error("EnvManager: stage " + std::to_string(GameManager::CurrentStage) + " asks for sky set " +
                       std::to_string(stage->skySet) + "; there are " + std::to_string(kSkySets));
    return;
  }
  engine::GameObject* set = SkySet(stage->skySet);
  if (!set) {
    engine::Log::Error("EnvManager: no background set Env" + std::to_string(stage->skySet) + " in the scene");
    return;
  }
  set->SetActive(true);
  for (const auto& tile : *SkySetTiles(stage->skySet)) PooledTiles.push_back(tile);
}

void EnvManager::RearrangeTiles() {
  if (PooledTiles.empty()) return;
  engine::GameObject* tile = PooledTiles.front().get();
  // A dead entry is dropped without a replacement, so the row gets shorter and the next call deals
  // with the tile behind it.
  if (!tile) {
    engine::Log::Error("EnvManager: a background tile of the row is gone");
    PooledTiles.erase(PooledTiles.begin());
    return;
  }
  if (auto* movement = tile->GetComponent<TileMovement>()) movement->OnVariantOffOther();
  PooledTiles.erase(PooledTiles.begin());
  PooledTiles.push_back(tile);
  // The tile that was rightmost is now second to last; a lone tile follows itself.
  engine::GameObject* previous = PooledTiles.size() >= 2 ? PooledTiles[PooledTiles.size() - 2].get() : tile;
  // Measured from the neighbour rather than from a fixed x, so the spacing holds however far the
  // tile overshot: with the neighbour at 18.3 the tile lands at 37.45.
  float x = previous ? previous->transform().position().x : tile->transform().position().x;
  tile->transform().SetPosition({x + kTileSpacing, 0, 0});
}

MOONBROOM_DESCRIBE(EnvManager, engine::Behaviour) {
  MOONBROOM_FIELD(Env1);
  MOONBROOM_FIELD(Env2);
  MOONBROOM_FIELD(Env3);
  MOONBROOM_FIELD(Env4);
  MOONBROOM_FIELD(Env5);
  MOONBROOM_FIELD(Env1TilesToPool);
  MOONBROOM_FIELD(Env2TilesToPool);
  MOONBROOM_FIELD(Env3TilesToPool);
  MOONBROOM_FIELD(Env4TilesToPool);
  MOONBROOM_FIELD(Env5TilesToPool);
  MOONBROOM_FIELD(PooledTiles);
  type.method("RearrangeTiles", &EnvManager::RearrangeTiles);
}

}  // namespace game
