#include "game/core/SceneMusic.h"

#include "engine/core/Describe.h"
#include "game/core/SoundManager.h"

namespace game {

void SceneMusic::Start() { Switch(clip); }

void SceneMusic::Switch(const std::string& clip) {
  SoundManager* sound = SoundManager::instance.get();
  engine::AudioSource* music = sound ? sound->MusicAudioSource.get() : nullptr;
  if (!music) return;
  // Coming back to a scene whose loop is already playing keeps it going.
  if (music->clip == clip && music->isPlaying()) return;
  music->clip = clip;
  music->loop = true;
  music->Play();
}

MOONBROOM_DESCRIBE(SceneMusic, engine::Behaviour) { type.asset("clip", &SceneMusic::clip, "audio"); }

}  // namespace game
