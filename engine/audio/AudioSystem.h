// The mixer, opened once for the whole program (44.1 kHz stereo, 32
// channels; channel 0 is kept for the music). Each playing source holds a
// channel; a channel remembers its owner, so a source whose channel was taken
// over reads as stopped. Without a sound device (or when the mixer fails to
// open) the game runs silently: sounds still "play" for their length, so
// nothing that waits on them behaves differently.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

class AudioSystem {
 public:
  static constexpr int kChannels = 32;
  static constexpr int kMusicChannel = 0;

  static AudioSystem& Instance();
  ~AudioSystem();

  // Opens the mixer on first use (initialising SDL's audio if nobody has).
  // False when the game is silent: no device was allowed, or none answered
  // (said once, in the one line "no sound device: playing silently").
  bool EnsureOpen();
  // Headless runs play silently and never touch a sound device.
  void AllowDevice(bool allowed) { deviceAllowed_ = allowed; }
  bool isOpen() const { return open_; }
  // Halts everything, frees the clips and closes the mixer; the next sound opens it again.
  void Shutdown();

  // Plays `clip` from its start for `owner` (a source's own id) on its
  // channel when it still owns one, else on a free one (the music on the
  // music channel). Returns the channel.
  int Play(uint64_t owner, std::shared_ptr<const AudioClip> clip, bool loop, float volume, bool music, int channel);
  void Stop(uint64_t owner, int channel);
  void Pause(uint64_t owner, int channel, bool pause);
  bool IsPlaying(uint64_t owner, int channel) const;
  void SetVolume(uint64_t owner, int channel, float volume);
  // Starts the sounds that waited for their clip (a music loop rendering in
  // the background) once it is ready; the window loop calls it every frame.
  // A loop that failed to render throws a DataError naming it.
  void StartWaiting();

  // For the window loop: the app going to the background, the player's mute.
  void PauseAll();
  void ResumeAll();
  void SetMuted(bool muted);
  bool muted() const { return muted_; }

  // Loaded clips by name; kept here so they are freed before the mixer closes.
  using ClipCache = std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>;
  ClipCache& clips() { return clips_; }

 private:
  bool OpenDevice();
  struct Voice {
    uint64_t owner = 0;
    std::shared_ptr<const AudioClip> clip;  // kept alive while the mixer reads it
    std::chrono::steady_clock::time_point startedAt;
    bool loop = false;
    bool paused = false;
    bool waiting = false;  // played before its clip was ready: starts when it is
  };

  AudioSystem() = default;
  bool Owns(uint64_t owner, int channel) const;
  int FreeChannel() const;
  bool VoiceSounding(int channel) const;
  void Start(int channel);

  std::array<Voice, kChannels> voices_{};
  ClipCache clips_;
  bool tried_ = false;
  bool open_ = false;
  bool initedSdlAudio_ = false;
  bool muted_ = false;
  bool allPaused_ = false;
  bool deviceAllowed_ = true;
};

}  // namespace engine
