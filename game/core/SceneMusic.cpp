#include "game/core/SceneMusic.h"

#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "game/core/SoundManager.h"

namespace game {

namespace {

engine::AudioSource* MusicSource() {
  SoundManager* sound = SoundManager::instance.get();
  return sound ? sound->MusicAudioSource.get() : nullptr;
}

}  // namespace

void SceneMusic::Start() {
  Switch(clip);
  if (!gameObject().world().focused()) OnFocusChanged(false);  // the scene came up while the player was away
}

void SceneMusic::OnFocusChanged(bool focused) {
  if (!pauseWhileAway) return;
  engine::AudioSource* music = MusicSource();
  if (!music) return;
  if (!focused && music->isPlaying()) {
    music->Pause();
    pausedByAway_ = true;
  } else if (focused && pausedByAway_) {
    music->UnPause();
    pausedByAway_ = false;
  }
}

void SceneMusic::Switch(const std::string& clip) {
  engine::AudioSource* music = MusicSource();
  if (!music) return;
  // Coming back to a scene whose loop is already playing keeps it going.
  if (music->clip == clip && music->isPlaying()) return;
  music->clip = clip;
  music->loop = true;
  music->Play();
}

MOONBROOM_DESCRIBE(SceneMusic, engine::Behaviour) {
  type.asset("clip", &SceneMusic::clip, "audio");
  MOONBROOM_FIELD(pauseWhileAway);
}

}  // namespace game
