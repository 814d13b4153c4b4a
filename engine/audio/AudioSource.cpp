/*
 * Ties a component to the one mixer: it keeps the clip, volume and channel number, and passes each
 * request to AudioSystem with its owner id. Play loads the clip if its name has changed and stores
 * the channel it was given; the other calls send that channel back, and AudioSystem ignores them
 * once another owner has it.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>
#include <exception>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/services/Log.h"

namespace engine {

uint64_t AudioSource::ownerId() const {
  // Index 3 with generation 2 gives 0x300000002, so handles that share an index but differ in
  // generation are different owners.
  const Handle h = handle();
  return (static_cast<uint64_t>(h.index) << 32) | h.generation;
}

void AudioSource::SetVolume(float volume) {
  // NaN becomes silence here. Before the first play the channel is -1, so only volume_ changes,
  // and Play passes it on.
  volume_ = std::isnan(volume) ? 0.0f : Clamp01(volume);
  AudioSystem::Instance().SetVolume(ownerId(), channel_, volume_);
}

std::shared_ptr<const AudioClip> AudioSource::LoadedClip() {
  if (loaded_ && loaded_->name() == clip) return loaded_;
  loaded_.reset();
  // A name that failed is not tried again until another name fails and replaces it.
  if (clip.empty() || clip == failedClip_) return nullptr;
  try {
    loaded_ = AudioClip::Load(clip);
  } catch (const std::exception& e) {
    failedClip_ = clip;
    Log::Error("AudioSource on '" + gameObject().path() + "': " + e.what());
    gameObject().world().NoteIfDataFault(e);  // a broken sound file stops the game, as a broken template does
  }
  return loaded_;
}

void AudioSource::Play() {
  auto sound = LoadedClip();
  if (!sound) return;
  channel_ = AudioSystem::Instance().Play(ownerId(), std::move(sound), loop || isMusic, volume_, isMusic, channel_);
}

void AudioSource::Stop() { AudioSystem::Instance().Stop(ownerId(), channel_); }
void AudioSource::Pause() { AudioSystem::Instance().Pause(ownerId(), channel_, true); }
void AudioSource::UnPause() { AudioSystem::Instance().Pause(ownerId(), channel_, false); }
bool AudioSource::isPlaying() const { return AudioSystem::Instance().IsPlaying(ownerId(), channel_); }

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

MOONBROOM_DESCRIBE(AudioSource, Behaviour) {
  type.asset("clip", &AudioSource::clip, "audio");
  MOONBROOM_FIELD(loop);
  // Registered with its setter, so a volume set by name is clamped and reaches the mixer too.
  type.property<float>("volume", &AudioSource::volume, &AudioSource::SetVolume);
  MOONBROOM_FIELD(playOnAwake);
  MOONBROOM_FIELD(isMusic);
  type.readOnly<bool>("isPlaying", &AudioSource::isPlaying);
  type.method("Play", &AudioSource::Play);
  type.method("Stop", &AudioSource::Stop);
  type.method("Pause", &AudioSource::Pause);
  type.method("UnPause", &AudioSource::UnPause);
}

}  // namespace engine
