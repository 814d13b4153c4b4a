/*
 * Throws a ring of coins outward, then draws them in to the object tagged Player. Scatter clones
 * the coins and gives each its direction; from then on Update moves a coin by its own age_, and
 * velocity_ keeps its last value while there is no witch to home on.
 */
#include "game/play/enemies/CoinBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "game/play/player/PlaySounds.h"

namespace game {

using engine::Vec2;

void CoinBurst::Scatter(std::string_view name, engine::Vec3 at, int count) {
  for (int i = 0; i < count; ++i) {
    engine::GameObject* coin = engine::Instantiate(name, at);
    auto* burst = coin ? coin->GetComponent<CoinBurst>() : nullptr;
    if (!burst) continue;
    // The half step centres each coin in its slice: four coins leave at 45, 135, 225 and 315
    // degrees.
    float angle = 2 * engine::kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    burst->direction = {std::cos(angle), std::sin(angle)};
  }
}

void CoinBurst::Update() {
  float dt = engine::Time::deltaTime();
  age_ += dt;
  Vec2 at = transform().position().xy();
  engine::GameObject* witch = engine::FindWithTag("Player");
  bool homing = age_ >= OutSeconds && witch && witch->activeInHierarchy();
  if (age_ < OutSeconds) {
    // Out and slowing: full speed at first, nearly still when it turns.
    velocity_ = direction * (OutSpeed * (1 - age_ / OutSeconds));
  } else if (homing) {
    Vec2 to = witch->transform().position().xy() - at;
    float distance = to.length();
    if (distance <= Reach) {
      PlaySounds::Coin();
      engine::Destroy(gameObject());
      return;
    }
    // Speed climbs from zero to HomeSpeed in a third of a second: at 16, a coin 0.1 s past its
    // turn flies at 4.8. Distance exceeds Reach here, so it cannot be zero while Reach is not
    // negative.
    float speed = std::min(HomeSpeed, (age_ - OutSeconds) * HomeSpeed * 3);
    velocity_ = to / distance * speed;
  }
  if (age_ >= MaxSeconds) {
    engine::Destroy(gameObject());
    return;
  }
  engine::Vec3 p = transform().position();
  transform().SetPosition({p.x + velocity_.x * dt, p.y + velocity_.y * dt, p.z});
}

MOONBROOM_DESCRIBE(CoinBurst, engine::Behaviour) {
  MOONBROOM_FIELD(OutSpeed);
  MOONBROOM_FIELD(OutSeconds);
  MOONBROOM_FIELD(HomeSpeed);
  MOONBROOM_FIELD(Reach);
  MOONBROOM_FIELD(MaxSeconds);
}

}  // namespace game
