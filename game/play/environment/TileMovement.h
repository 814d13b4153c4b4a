// One background tile: drifts left and, once out of view, asks the EnvManager
// to move it to the right end of the row, where it shows a fresh variant.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class EnvManager;

class TileMovement : public engine::Behaviour {
  MOONBROOM_COMPONENT(TileMovement)
 public:
  // A tile whose world x is below this has left the view for good.
  static constexpr float kGoneX = -20;

  // State: drift speed to the left, units per second.
  float Speed = 1;
  engine::Ref<EnvManager> envmanager;
  // State: the picture variants, the children "1", "2", … in that order.
  std::vector<engine::Ref<engine::GameObject>> variations;
  // State: index in variations of the variant on show.
  int currentOn = 0;

  void Start() override;
  void Update() override;
  // Hides the variant on show and shows a randomly chosen one (maybe the same).
  void OnVariantOffOther();

 private:
  void ShowVariant(int index, bool on);
};

}  // namespace game
