/*
 * Turns a named asset into a chunk the mixer can play, or into a length alone when no device is
 * open. Load opens the mixer, searches the cache held by AudioSystem and otherwise builds a clip,
 * whose constructor picks the synthesiser or the WAV reader by file ending. Synthesised sound goes
 * through Playable and then Convert; for a music loop rendered in the background, Convert runs
 * only when Ready finds the result. Until then chunk_ is null although length_ is already set.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "engine/services/Assets.h"
#include "engine/services/DataError.h"

namespace engine {
namespace {

bool EndsWith(const std::string& s, std::string_view end) {
  // The size test comes first because the unsigned subtraction would wrap around for a string
  // shorter than its ending.
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

int BytesPerSample(SDL_AudioFormat format) { return SDL_AUDIO_BITSIZE(format) / 8; }

PcmBuffer Playable(PcmBuffer pcm, const std::string& path) {
  if (pcm.samples.empty() || pcm.sampleRate <= 0 || (pcm.channels != 1 && pcm.channels != 2))
    throw DataError(path + ": renders no playable sound");
  return pcm;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view name) {
  // The mixer first: a clip converts to the format the device was opened with.
  AudioSystem& audio = AudioSystem::Instance();
  audio.EnsureOpen();
  auto& cache = audio.clips();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  const auto path = Assets::Resolve("audio", name);
  if (!path)
    throw std::runtime_error("no audio clip named '" + std::string(name) + "' under " + Assets::SourceRoot() +
                             "/audio");
  // The constructor throws on failure, so a broken clip never enters the cache and a later Load
  // tries the file again.
  auto clip = std::make_shared<const AudioClip>(std::string(name), *path);
  cache.emplace(std::string(name), clip);
  return clip;
}

void AudioClip::ClearCache() { AudioSystem::Instance().clips().clear(); }

AudioClip::AudioClip(std::string name, const std::string& path) : name_(std::move(name)) {
  if (EndsWith(path, ".json")) LoadSynth(path);
  else LoadWav(path);
}

AudioClip::~AudioClip() {
  if (chunk_) Mix_FreeChunk(chunk_);
}

void AudioClip::LoadSynth(const std::string& path) {
  const nlohmann::json params = ReadSynthFile(path);
  length_ = static_cast<float>(SynthSeconds(params, path));
  if (length_ <= 0) throw DataError(path + ": renders no playable sound");
  // Without a sound device nobody hears it: the length is all a silent clip needs.
  if (!AudioSystem::Instance().isOpen()) return;
#ifndef __EMSCRIPTEN__  // the page has no threads
  // A loop takes a good part of a second to render: it renders beside the first frames.
  if (IsSynthMusic(params)) {
    // The task captures copies and not the clip, so the thread touches none of its members. An
    // exception thrown there is kept in the future and comes out of get() in Ready.
    rendering_ = std::async(std::launch::async, [params, path] { return Playable(RenderSynth(params, path), path); });
    return;
  }
#endif
  Convert(Playable(RenderSynth(params, path), path));
}

bool AudioClip::Ready() const {
  if (!rendering_.valid()) return chunk_ != nullptr;
  // A wait of zero seconds only polls, so a frame never blocks on the rendering.
  if (rendering_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  try {
    // get() leaves the future invalid, so this runs once and later calls answer from chunk_ alone.
    // After a failure chunk_ stays null and failure_ holds the reason.
    Convert(rendering_.get());
  } catch (const std::exception& e) {
    failure_ = e.what();
  }
  return chunk_ != nullptr;
}

void AudioClip::Convert(const PcmBuffer& pcm) const {
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(pcm.channels), pcm.sampleRate, format,
                        static_cast<Uint8>(channels), rate) < 0)
    throw std::runtime_error(name_ + ": cannot convert to the mixer's format: " + SDL_GetError());
  const size_t bytes = pcm.samples.size() * sizeof(float);
  // SDL converts in place and may need more room on the way than the input takes, so the buffer is
  // len_mult times the input. One second of 44100 Hz mono floats is 176400 bytes.
  samples_.resize(bytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(samples_.data(), pcm.samples.data(), bytes);
  cvt.buf = samples_.data();
  cvt.len = static_cast<int>(bytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0)
    throw std::runtime_error(name_ + ": cannot convert to the mixer's format: " + SDL_GetError());
  samples_.resize(cvt.needed ? static_cast<size_t>(cvt.len_cvt) : bytes);
  // The chunk borrows samples_, which lives as long as this clip.
  chunk_ = Mix_QuickLoad_RAW(samples_.data(), static_cast<Uint32>(samples_.size()));
  if (!chunk_) throw std::runtime_error(name_ + ": " + Mix_GetError());
}

void AudioClip::LoadWav(const std::string& path) {
  if (AudioSystem::Instance().isOpen()) {
    chunk_ = Mix_LoadWAV(path.c_str());
    if (!chunk_) throw std::runtime_error(path + ": " + Mix_GetError());
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    // Mix_LoadWAV has already converted the data, so the mixer's format gives the length, not the
    // file's: 176400 bytes of 16-bit stereo at 44100 Hz last one second.
    length_ = static_cast<float>(chunk_->alen) / static_cast<float>(rate * channels * BytesPerSample(format));
    return;
  }
  SDL_AudioSpec wav;
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &wav, &data, &length)) throw std::runtime_error(path + ": " + SDL_GetError());
  length_ = static_cast<float>(length) / static_cast<float>(wav.freq * wav.channels * BytesPerSample(wav.format));
  SDL_FreeWAV(data);
}

}  // namespace engine
