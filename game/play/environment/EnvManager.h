// The play scene's sky: switches on the background set of the current stage
// and keeps its tiles in a ring, moving the leftmost one to the right end
// whenever it has drifted out of view.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class EnvManager : public engine::Behaviour {
  MOONBROOM_COMPONENT(EnvManager)
 public:
  // Tiles stand this far apart; the pictures are 19.2 wide, so neighbours overlap by 5 px.
  static constexpr float kTileSpacing = 19.15f;
  // The background sets Env1 ... Env5 the scene can hold.
  static constexpr int kSkySets = 5;

  engine::Ref<engine::GameObject> Env1;
  engine::Ref<engine::GameObject> Env2;
  engine::Ref<engine::GameObject> Env3;
  engine::Ref<engine::GameObject> Env4;
  engine::Ref<engine::GameObject> Env5;
  std::vector<engine::Ref<engine::GameObject>> Env1TilesToPool;
  std::vector<engine::Ref<engine::GameObject>> Env2TilesToPool;
  std::vector<engine::Ref<engine::GameObject>> Env3TilesToPool;
  std::vector<engine::Ref<engine::GameObject>> Env4TilesToPool;
  std::vector<engine::Ref<engine::GameObject>> Env5TilesToPool;
  // State: the active set's tiles, leftmost first (described for tests and the driver).
  std::vector<engine::Ref<engine::GameObject>> PooledTiles;

  void Start() override;
  // Moves the leftmost tile to the right end of the row; a tile calls this
  // when it has drifted past the left edge.
  void RearrangeTiles();

 private:
  engine::GameObject* SkySet(int set) const;
  const std::vector<engine::Ref<engine::GameObject>>* SkySetTiles(int set) const;
};

}  // namespace game
