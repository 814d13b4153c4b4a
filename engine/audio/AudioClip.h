// A sound ready to play: rendered by the synthesiser from a parameter file
// (audio/NAME.json) or read from audio/NAME.wav, converted once to the
// mixer's format and cached by name. Without a sound device a clip keeps only
// its length, so sources still play (silently) for as long as the sound lasts.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;

namespace engine {

struct PcmBuffer;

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
  float length() const { return length_; }     // seconds
  Mix_Chunk* chunk() const { return chunk_; }  // null when there is no sound device

 private:
  void LoadSynth(const std::string& path);
  void LoadWav(const std::string& path);
  void Convert(const PcmBuffer& pcm);

  std::string name_;
  float length_ = 0;
  Mix_Chunk* chunk_ = nullptr;
  std::vector<unsigned char> samples_;  // the chunk's sound data, in the mixer's format
};

}  // namespace engine
