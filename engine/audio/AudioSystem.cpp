/*
 * Keeps one Voice per mixer channel, recording who plays what there, and drives SDL_mixer from it.
 * Play picks a channel, fills its voice and starts it, or marks it waiting until StartWaiting
 * finds the clip ready. The calls made for a source first check Owns, so an outdated channel
 * number has no effect. When the mixer is not open the same voices are kept, and the clock decides
 * whether they still sound.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/QuietStandardError.h"
#include "engine/services/DataError.h"
#include "engine/services/Log.h"

namespace engine {
namespace {

// Scales 0 to 1 onto the mixer's 0 to 128, so 0.5 becomes 64.
int MixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

}  // namespace

AudioSystem& AudioSystem::Instance() {
  static AudioSystem system;
  return system;
}

AudioSystem::~AudioSystem() { Shutdown(); }

bool AudioSystem::EnsureOpen() {
  // The first answer stands until Shutdown, so AllowDevice has to be called before the first sound
  // is loaded.
  if (tried_) return open_;
  tried_ = true;
  if (!deviceAllowed_) return false;
  if (!OpenDevice()) {
    Log::Info("no sound device: playing silently");
    return false;
  }
  Mix_AllocateChannels(kChannels);
  Mix_ReserveChannels(1);  // channel 0: the music
  // A mute chosen before the mixer opened takes effect here.
  Mix_MasterVolume(muted_ ? 0 : MIX_MAX_VOLUME);
  open_ = true;
  return true;
}

bool AudioSystem::OpenDevice() {
  QuietStandardError quiet;  // the sound libraries' own complaints
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // Remembered so that Shutdown closes SDL's audio only if it was started here.
    initedSdlAudio_ = true;
  }
  return Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
}

void AudioSystem::Shutdown() {
  // The order matters: channels stop before the voices let go of their clips, and voices and cache
  // are emptied before the mixer closes, so that clips nobody else holds free their chunks while
  // it is open.
  if (open_) Mix_HaltChannel(-1);
  voices_ = {};
  clips_.clear();
  if (open_) Mix_CloseAudio();
  if (initedSdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = tried_ = initedSdlAudio_ = false;
}

bool AudioSystem::Owns(uint64_t owner, int channel) const {
  // Owner 0 marks an empty voice and never matches; the range test guards the array index.
  return owner != 0 && channel >= 0 && channel < kChannels && voices_[static_cast<size_t>(channel)].owner == owner;
}

bool AudioSystem::VoiceSounding(int channel) const {
  const Voice& v = voices_[static_cast<size_t>(channel)];
  if (!v.clip) return false;
  // A waiting voice counts as sounding, which keeps its channel from being given away. Mix_Playing
  // also reports paused channels as playing.
  if (open_) return v.waiting || Mix_Playing(channel) != 0;
  // Silent: the sound lasts as long as it would have been heard.
  const std::chrono::duration<float> elapsed = std::chrono::steady_clock::now() - v.startedAt;
  return v.loop || elapsed.count() < v.clip->length();
}

int AudioSystem::FreeChannel() const {
  for (int c = kMusicChannel + 1; c < kChannels; ++c)
    if (!VoiceSounding(c)) return c;
  // All busy: the sound that started first gives way.
  int oldest = kMusicChannel + 1;
  // The strict comparison keeps the lowest channel when start times are equal. The source that
  // loses its channel then fails Owns and reads as stopped.
  for (int c = oldest + 1; c < kChannels; ++c)
    if (voices_[static_cast<size_t>(c)].startedAt < voices_[static_cast<size_t>(oldest)].startedAt) oldest = c;
  return oldest;
}

int AudioSystem::Play(uint64_t owner, std::shared_ptr<const AudioClip> clip, bool loop, float volume, bool music,
                      int channel) {
  if (!clip) return -1;
  // Music goes to channel 0. An effect that still owns channel 5 restarts on 5; one that has
  // played nothing yet, or lost its channel, gets a new one from 1 to 31.
  if (music) channel = kMusicChannel;
  else if (!Owns(owner, channel) || channel == kMusicChannel) channel = FreeChannel();
  Voice& v = voices_[static_cast<size_t>(channel)];
  if (open_) {
    // The old sound must stop before its voice is overwritten, since that voice may hold the last
    // reference to the clip being played.
    Mix_HaltChannel(channel);
    Mix_Volume(channel, MixerVolume(volume));
  }
  // Ready has to be asked before the clip is moved into the voice. Without a device nothing waits.
  const bool waiting = open_ && !clip->Ready();
  v = Voice{owner, std::move(clip), std::chrono::steady_clock::now(), loop, false, waiting};
  if (open_ && !waiting) Start(channel);
  return channel;
}

void AudioSystem::Start(int channel) {
  const Voice& v = voices_[static_cast<size_t>(channel)];
  // The mixer takes -1 as looping endlessly and 0 as playing once.
  if (v.clip->chunk() && Mix_PlayChannel(channel, v.clip->chunk(), v.loop ? -1 : 0) < 0)
    Log::Warn("Cannot play " + v.clip->name() + ": " + Mix_GetError());
}

void AudioSystem::StartWaiting() {
  if (!open_) return;
  for (int c = 0; c < kChannels; ++c) {
    Voice& v = voices_[static_cast<size_t>(c)];
    if (!v.waiting || !v.clip->Ready()) {
      // A broken loop stops the game, as a broken template does.
      if (v.waiting && !v.clip->failure().empty()) {
        // Cleared before the throw, so the same failure is not thrown again on the next call.
        v.waiting = false;
        throw DataError("audio clip '" + v.clip->name() + "': " + v.clip->failure());
      }
      continue;
    }
    v.waiting = false;
    Start(c);
    // A channel starts unpaused, so a pause requested during the wait is applied now.
    if (v.paused || allPaused_) Mix_Pause(c);
  }
}

void AudioSystem::Stop(uint64_t owner, int channel) {
  if (!Owns(owner, channel)) return;
  if (open_) Mix_HaltChannel(channel);
  voices_[static_cast<size_t>(channel)] = Voice{};
}

void AudioSystem::Pause(uint64_t owner, int channel, bool pause) {
  if (!Owns(owner, channel)) return;
  voices_[static_cast<size_t>(channel)].paused = pause;
  if (!open_) return;
  if (pause) Mix_Pause(channel);
  else Mix_Resume(channel);
}

bool AudioSystem::IsPlaying(uint64_t owner, int channel) const {
  return Owns(owner, channel) && !voices_[static_cast<size_t>(channel)].paused && VoiceSounding(channel);
}

void AudioSystem::SetVolume(uint64_t owner, int channel, float volume) {
  if (open_ && Owns(owner, channel)) Mix_Volume(channel, MixerVolume(volume));
}

void AudioSystem::PauseAll() {
  allPaused_ = true;
  if (open_) Mix_Pause(-1);
}

void AudioSystem::ResumeAll() {
  allPaused_ = false;
  if (!open_) return;
  Mix_Resume(-1);
  // A source paused on its own stays paused.
  for (int c = 0; c < kChannels; ++c)
    if (voices_[static_cast<size_t>(c)].paused) Mix_Pause(c);
}

void AudioSystem::SetMuted(bool muted) {
  muted_ = muted;
  if (open_) Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
}

}  // namespace engine
