/*
 * Turns a sound buffer into a 16-bit WAV file in three stages. The buffer is checked first, then a
 * private copy is scaled and limited, and the header and samples are written last. Since opening
 * the file comes after the checks, a rejected buffer leaves a file already at that path untouched.
 * The header needs the byte count in advance, which is two bytes per sample.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace engine {

namespace {

constexpr float kCeiling = 0.95f;

// WAV is little-endian whatever the machine is.
void PutLE(std::ofstream& out, std::uint32_t value, int bytes) {
  // Lowest byte first: 16 written as two bytes gives 10 00 in hex.
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

void WriteHeader(std::ofstream& out, const PcmBuffer& buffer, std::uint32_t dataBytes) {
  const auto channels = static_cast<std::uint32_t>(buffer.channels);
  const auto rate = static_cast<std::uint32_t>(buffer.sampleRate);
  out.write("RIFF", 4);
  // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of fmt chunk and 8 of data
  // chunk header make 36, plus the samples.
  PutLE(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  PutLE(out, 16, 4);  // size of the fmt chunk
  PutLE(out, 1, 2);   // integer PCM
  PutLE(out, channels, 2);
  PutLE(out, rate, 4);
  // At 44100 Hz in stereo this is 44100 * 2 * 2 = 176400, with 4 bytes per frame.
  PutLE(out, rate * channels * 2, 4);  // bytes per second
  PutLE(out, channels * 2, 2);         // bytes per frame
  PutLE(out, 16, 2);                   // bits per sample
  out.write("data", 4);
  PutLE(out, dataBytes, 4);
}

}  // namespace

void WriteWav(const PcmBuffer& buffer, const std::string& path, const WavOptions& options) {
  if (buffer.channels != 1 && buffer.channels != 2) {
    throw std::runtime_error(path + ": only mono or stereo sound can be written");
  }
  // The channel count is known to be 1 or 2 here, so the remainder never divides by zero. An odd
  // number of samples in stereo would end in half a frame and is refused.
  if (buffer.sampleRate <= 0 || buffer.samples.size() % static_cast<std::size_t>(buffer.channels) != 0) {
    throw std::runtime_error(path + ": the sound buffer is malformed");
  }
  PcmBuffer sound = buffer;
  // Scaling precedes limiting, because a target above the ceiling, such as 1.0, raises the peak to
  // where the limiter has to act.
  if (options.normalizeTo > 0.0f) sound.normalize(std::min(options.normalizeTo, 1.0f));
  if (sound.peak() > kCeiling) sound.softLimit(kCeiling);

  std::ofstream out(path, std::ios::binary);
  if (!out) throw std::runtime_error(path + ": cannot open for writing");
  WriteHeader(out, sound, static_cast<std::uint32_t>(sound.samples.size() * 2));
  std::vector<char> data;
  data.reserve(sound.samples.size() * 2);
  for (float s : sound.samples) {
    // A NaN or infinity becomes silence, since lround has no defined result for it. The clamp
    // keeps the product within the 16-bit range.
    const float safe = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    // 0.5 becomes 16383.5, rounds to 16384 (0x4000) and is stored as 00 40. -1.0 becomes -32767,
    // whose unsigned form 0x8001 is stored as 01 80.
    const auto value = static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(safe * 32767.0f)));
    data.push_back(static_cast<char>(value & 0xFFu));
    data.push_back(static_cast<char>(value >> 8));
  }
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
  if (!out) throw std::runtime_error(path + ": writing failed");
}

}  // namespace engine
