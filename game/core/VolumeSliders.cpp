/*
 * Keeps two sliders in step with the stored volumes: enabling the component copies the stored
 * values in, and slider changes go out through the sound manager.
 */
#include "game/core/VolumeSliders.h"

#include "engine/core/Describe.h"
#include "engine/storage/Prefs.h"
#include "game/core/SoundManager.h"
#include "game/core/StoredKeys.h"

namespace game {

void VolumeSliders::OnEnable() {
  // Set without notifying, so that showing a stored value is not taken for a change by the player.
  if (MusicSlider) MusicSlider->SetValueWithoutNotify(engine::Prefs::GetFloat(keys::kMusicVolume));
  if (SfxSlider) SfxSlider->SetValueWithoutNotify(engine::Prefs::GetFloat(keys::kSfxVolume));
}

void VolumeSliders::SetMusicVol(float val) { SoundManager::Instance()->MusicVolume(val); }

void VolumeSliders::SetSfxVol(float val) { SoundManager::Instance()->SfxVolume(val); }

MOONBROOM_DESCRIBE(VolumeSliders, engine::Behaviour) {
  MOONBROOM_FIELD(MusicSlider);
  MOONBROOM_FIELD(SfxSlider);
  type.method("SetMusicVol", &VolumeSliders::SetMusicVol);
  type.method("SetSfxVol", &VolumeSliders::SetSfxVol);
}

}  // namespace game
