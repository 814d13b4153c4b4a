/*
 * Plays the scene's sounds on request through the static instance that Awake sets, after giving
 * each assigned source the stored volume.
 */
#include "game/play/player/PlaySounds.h"

#include "engine/core/Describe.h"
#include "engine/storage/Prefs.h"
#include "game/core/StoredKeys.h"

namespace game {

void PlaySounds::Awake() {
  instance = this;
  const float volume = engine::Prefs::GetFloat(keys::kSfxVolume);
  for (SourceRef* source : {&HitSound, &EnemyDeathSound, &CoinSound, &WitchDeathSound, &BossDeathSound})
    if (*source) (*source)->SetVolume(volume);
}

// The pointer to member lets one body serve every sound; without an instance or an assigned source
// the request is silent.
void PlaySounds::Play(SourceRef PlaySounds::*which) {
  PlaySounds* sounds = instance.get();
  if (!sounds) return;
  if (engine::AudioSource* source = (sounds->*which).get()) source->Play();
}

MOONBROOM_DESCRIBE(PlaySounds, engine::Behaviour) {
  MOONBROOM_FIELD(HitSound);
  MOONBROOM_FIELD(EnemyDeathSound);
  MOONBROOM_FIELD(CoinSound);
  MOONBROOM_FIELD(WitchDeathSound);
  MOONBROOM_FIELD(BossDeathSound);
  type.staticField("instance", &PlaySounds::instance);
}

}  // namespace game
