// A sound ready to play: rendered by the synthesiser from a parameter file
// (audio/NAME.json) or read from audio/NAME.wav, converted once to the
// mixer's format and cached by name. Without a sound device a clip keeps only
// its length, so sources still play (silently) for as long as the sound lasts,
// and nothing is rendered. A music loop renders in the background: a scene
// starts without waiting for it, and its music joins in once it is ready.
#pragma once

#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/PcmBuffer.h"

struct Mix_Chunk;

namespace engine {

class AudioClip {
 public:
  // The clip of an asset name; throws std::runtime_error naming the clip
  // when there is no such file or it cannot be read or rendered.
  static std::shared_ptr<const AudioClip> Load(std::string_view name);
  // Frees every cached clip (before the mixer closes).
  static void ClearCache();

  AudioClip(std::string name, const std::string& path);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  float length() const { return length_; }  // seconds
  // Null without a sound device, and while a music loop is still rendering.
  Mix_Chunk* chunk() const { return chunk_; }
  // Whether the clip can go to the mixer now. The first call after a loop's
  // background rendering is done hands it to the mixer, on the calling (main)
  // thread; a loop whose rendering failed is never ready, and says why (the window loop then stops the game, as for a
  // broken template).
  bool Ready() const;
  const std::string& failure() const { return failure_; }

 private:
  void LoadSynth(const std::string& path);
  void LoadWav(const std::string& path);
  void Convert(const PcmBuffer& pcm) const;

  std::string name_;
  float length_ = 0;
  // Filled in once by Ready() when a background rendering ends: the clip
  // sounds the same before and after, it only becomes playable.
  mutable std::future<PcmBuffer> rendering_;
  mutable Mix_Chunk* chunk_ = nullptr;
  mutable std::vector<unsigned char> samples_;  // the chunk's sound data, in the mixer's format
  mutable std::string failure_;
};

}  // namespace engine
