// The one way the game plays its short sound effects and sets the music and
// effect volumes. A new effect always cuts off the one before it: there is a
// single effect source.
#pragma once

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class SoundManager : public engine::Behaviour {
  MOONBROOM_COMPONENT(SoundManager)
 public:
  engine::Ref<engine::AudioSource> MusicAudioSource;
  engine::Ref<engine::AudioSource> SfxAudioSource;
  std::string ClickSfx;
  std::string BackSfx;
  std::string UpgradedSfx;
  std::string NotUpgradedSfx;
  std::string SimpleFireSfx;
  std::string LaserFireSfx;
  std::string ThunderFireSfx;  // kept for the scene setup; no effect name selects it
  std::string CeleberationSfx;

  static inline engine::Ref<SoundManager> instance;
  static SoundManager* Instance();

  void Awake() override;
  void PlaySfx(const std::string& clip);
  void MusicVolume(float vol);
  void SfxVolume(float vol);
};

}  // namespace game
