// The play scene's own sounds, each on a source of its own so one never cuts
// another short: a hit, an enemy's death, a coin picked up, the witch's death
// and a boss's death. They play at the stored effect volume, read when the
// play scene starts (the menu is where it changes).
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class PlaySounds : public engine::Behaviour {
  MOONBROOM_COMPONENT(PlaySounds)
 public:
  using SourceRef = engine::Ref<engine::AudioSource>;
  SourceRef HitSound;
  SourceRef EnemyDeathSound;
  SourceRef CoinSound;
  SourceRef WitchDeathSound;
  SourceRef BossDeathSound;

  static inline engine::Ref<PlaySounds> instance;

  void Awake() override;

  // Each plays its sound when the play scene has them; nothing otherwise.
  static void Hit() { Play(&PlaySounds::HitSound); }
  static void EnemyDeath() { Play(&PlaySounds::EnemyDeathSound); }
  static void Coin() { Play(&PlaySounds::CoinSound); }
  static void WitchDeath() { Play(&PlaySounds::WitchDeathSound); }
  static void BossDeath() { Play(&PlaySounds::BossDeathSound); }

 private:
  static void Play(SourceRef PlaySounds::*which);
};

}  // namespace game
