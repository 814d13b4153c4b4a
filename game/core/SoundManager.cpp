/*
 * Plays named effects through one audio source and keeps both volumes in step with the stored
 * preferences. Awake claims the static instance, seeds missing volumes and applies them to the
 * sources; the volume setters later change source and preference together. PlaySfx reads the
 * stored effect volume afresh on each call, so the preference, not the source, is the value that
 * counts.
 */
#include "game/core/SoundManager.h"

#include "engine/core/Describe.h"
#include "engine/core/Objects.h"
#include "engine/storage/Prefs.h"
#include "game/core/StoredKeys.h"

namespace game {

using engine::Prefs;

SoundManager* SoundManager::Instance() {
  // An object made here has no sources or clips assigned, so its methods have to cope with empty
  // references.
  if (!instance) engine::CurrentWorld().CreateObject("SoundManager").AddComponent<SoundManager>();
  return instance.get();
}

void SoundManager::Awake() {
  if (instance && instance.get() != this) {
    engine::DestroyImmediate(gameObject());
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
  // Seeded before the reads below, so that a first run starts at volume 1.
  if (!Prefs::HasKey(keys::kMusicVolume)) Prefs::SetFloat(keys::kMusicVolume, 1);
  if (!Prefs::HasKey(keys::kSfxVolume)) Prefs::SetFloat(keys::kSfxVolume, 1);
  if (auto* music = MusicAudioSource.get()) music->SetVolume(Prefs::GetFloat(keys::kMusicVolume));
  if (auto* sfx = SfxAudioSource.get()) sfx->SetVolume(Prefs::GetFloat(keys::kSfxVolume));
}

// Resets loop and volume first, because the celebration clip changes both on the shared source. A
// name outside the list keeps the clip chosen by an earlier call.
void SoundManager::PlaySfx(const std::string& clip) {
  engine::AudioSource* sfx = SfxAudioSource.get();
  if (!sfx) return;  // made by Instance() without a scene setup: nothing to play on
  sfx->loop = false;
  sfx->SetVolume(Prefs::GetFloat(keys::kSfxVolume));
  if (sfx->isPlaying()) sfx->Stop();
  // Checked in this order; the witch's fire passes its fire kind's name, and
  // thunder fire deliberately sounds like laser fire.
  if (clip == "ClickSfx") sfx->clip = ClickSfx;
  else if (clip == "BackSfx") sfx->clip = BackSfx;
  else if (clip == "UpgradedSfx") sfx->clip = UpgradedSfx;
  else if (clip == "NotUpgradedSfx") sfx->clip = NotUpgradedSfx;
  else if (clip == "SimpleFire") sfx->clip = SimpleFireSfx;
  else if (clip == "LaserFire") sfx->clip = LaserFireSfx;
  else if (clip == "ThunderFire") sfx->clip = LaserFireSfx;
  else if (clip == "CeleberationSfx") {
    // Loops until the next PlaySfx call stops it, at a fixed 0.1 that ignores the stored volume.
    sfx->clip = CeleberationSfx;
    sfx->loop = true;
    sfx->SetVolume(0.1f);
  }
  sfx->Play();
}

// The preference is written even when there is no source, so the choice still holds for a later
// scene setup.
void SoundManager::MusicVolume(float vol) {
  if (auto* music = MusicAudioSource.get()) music->SetVolume(vol);
  Prefs::SetFloat(keys::kMusicVolume, vol);
}

void SoundManager::SfxVolume(float vol) {
  if (auto* sfx = SfxAudioSource.get()) sfx->SetVolume(vol);
  Prefs::SetFloat(keys::kSfxVolume, vol);
}

MOONBROOM_DESCRIBE(SoundManager, engine::Behaviour) {
  MOONBROOM_FIELD(MusicAudioSource);
  MOONBROOM_FIELD(SfxAudioSource);
  type.asset("ClickSfx", &SoundManager::ClickSfx, "audio");
  type.asset("BackSfx", &SoundManager::BackSfx, "audio");
  type.asset("UpgradedSfx", &SoundManager::UpgradedSfx, "audio");
  type.asset("NotUpgradedSfx", &SoundManager::NotUpgradedSfx, "audio");
  type.asset("SimpleFireSfx", &SoundManager::SimpleFireSfx, "audio");
  type.asset("LaserFireSfx", &SoundManager::LaserFireSfx, "audio");
  type.asset("ThunderFireSfx", &SoundManager::ThunderFireSfx, "audio");
  type.asset("CeleberationSfx", &SoundManager::CeleberationSfx, "audio");
  type.staticField("instance", &SoundManager::instance);
  type.method("PlaySfx", &SoundManager::PlaySfx);
  type.method("MusicVolume", &SoundManager::MusicVolume);
  type.method("SfxVolume", &SoundManager::SfxVolume);
}

}  // namespace game
