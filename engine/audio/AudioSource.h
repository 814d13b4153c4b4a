// Plays a clip on a mixer channel of its own: from the start on every Play,
// once or looping, at its volume (0 to 1). A music source loops on the music
// channel, and a newer music source takes it over. Switching the source off
// (or its object) stops it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Behaviour {
  MOONBROOM_COMPONENT(AudioSource)
 public:
  std::string clip;  // an audio asset name; may change between plays
  bool loop = false;
  bool playOnAwake = false;  // starts each time the source is switched on
  bool isMusic = false;

  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1; a playing sound follows at once

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const;
  int channel() const { return channel_; }  // -1 before the first play

  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t ownerId() const;
  std::shared_ptr<const AudioClip> LoadedClip();

  float volume_ = 1;
  int channel_ = -1;
  std::shared_ptr<const AudioClip> loaded_;
  std::string failedClip_;  // reported once, not on every play
};

}  // namespace engine
