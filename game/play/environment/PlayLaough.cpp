/*
 * Puts the given clip on the object's audio source and plays it, replacing whatever clip was set
 * there; PlaySound is described by name so that it can be bound.
 */
#include "game/play/environment/PlayLaough.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Describe.h"
#include "engine/services/Log.h"

namespace game {

void PlayLaough::PlaySound(const std::string& clip) {
  engine::AudioSource* source = GetComponent<engine::AudioSource>();
  if (!source) {
    engine::Log::Error("PlayLaough: '" + gameObject().path() + "' has no AudioSource to play \"" + clip + "\" on");
    return;
  }
  source->clip = clip;
  source->Play();
}

MOONBROOM_DESCRIBE(PlayLaough, engine::Behaviour) { type.method("PlaySound", &PlayLaough::PlaySound); }

}  // namespace game
