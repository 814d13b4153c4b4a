// One of the coins a boss's fall bursts into: it flies out from the boss,
// slows, then turns and speeds to the witch, where it rings as a picked coin
// does and is gone. The coins' worth is paid to the level when the boss
// falls (BigEnemy); the flight shows it arriving. Without a witch (she went
// down in the same step) a coin only flies out and fades.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class CoinBurst : public engine::Behaviour {
  MOONBROOM_COMPONENT(CoinBurst)
 public:
  float OutSpeed = 7;        // units per second as it leaves the boss
  float OutSeconds = 0.45f;  // how long it flies out before it turns home
  float HomeSpeed = 16;      // units per second it reaches on its way to her
  float Reach = 0.45f;       // this near her it counts as arrived
  float MaxSeconds = 3;      // a coin that has not arrived by then is gone

  // `count` coins of template `name` spread evenly round `at`.
  static void Scatter(std::string_view name, engine::Vec3 at, int count);

  engine::Vec2 direction{1, 0};  // set by Scatter: where it first flies

  void Update() override;

 private:
  float age_ = 0;
  engine::Vec2 velocity_{};
};

}  // namespace game
