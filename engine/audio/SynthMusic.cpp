/*
 * Turns a JSON note pattern into a seamless stereo loop in two stages. The whole pattern is first
 * read into plain structs, so a bad field throws before any sample is rendered, and a query for
 * the length stops there. Rendering then takes one part at a time: its notes are mixed into a mono
 * buffer that wraps at the loop's end, an optional echo runs round that buffer, and the result is
 * panned into the stereo mix. The parts share the mono buffer, which is cleared for each.
 */
#include "engine/audio/SynthMusic.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "engine/audio/SynthFields.h"
#include "engine/audio/SynthPatch.h"
#include "engine/audio/SynthPattern.h"

namespace engine {

namespace {

constexpr int kSampleRate = 44100;
// ParseTiming's error text spells out the same 120, so the two must change together.
constexpr double kMaxLoopSeconds = 120.0;

struct Timing {
  double secondsPerBeat = 0.5;
  double loopBeats = 16.0;
  std::size_t loopFrames = 0;
};

std::map<std::string, SynthPatch> ParseInstruments(SynthFields& fields) {
  std::map<std::string, SynthPatch> instruments;
  if (!fields.has("instruments")) return instruments;
  SynthFields all = fields.child("instruments");
  const nlohmann::json& table = *fields.raw("instruments");
  for (const auto& [name, unused] : table.items()) {
    SynthFields one = all.child(name);
    instruments.emplace(name, SynthPatch::parse(one, false));
    one.finish();
  }
  return instruments;
}

// A string is looked up among the shared instruments; any other value is read as a patch written
// in place. Either way the part gets its own copy.
SynthPatch VoiceInstrument(SynthFields& voice, const std::map<std::string, SynthPatch>& instruments) {
  const nlohmann::json* value = voice.raw("instrument");
  if (value == nullptr) voice.fail("instrument", "is missing");
  if (value->is_string()) {
    const auto found = instruments.find(value->get<std::string>());
    if (found == instruments.end()) {
      voice.fail("instrument", "\"" + value->get<std::string>() + "\" is not in instruments");
    }
    return found->second;
  }
  SynthFields inline_ = voice.child("instrument");
  SynthPatch patch = SynthPatch::parse(inline_, false);
  inline_.finish();
  return patch;
}

// Adds `note` to `out` starting at frame `at`, wrapping past the loop's end.
void MixWrapped(std::vector<float>& out, const std::vector<float>& note, std::size_t at, float gain) {
  // An empty loop would divide by zero here; ParseTiming's ranges keep it at 6615 frames or more.
  // A note may outlast the loop: with 10 frames, a 25-frame note at 8 is added in runs of 2, 10,
  // 10 and 3.
  std::size_t index = at % out.size();
  // Contiguous runs up to the loop's end, so the inner loop stays simple and fast.
  for (std::size_t done = 0; done < note.size(); index = 0) {
    const std::size_t run = std::min(note.size() - done, out.size() - index);
    float* target = out.data() + index;
    const float* source = note.data() + done;
    for (std::size_t i = 0; i < run; ++i) target[i] += gain * source[i];
    done += run;
  }
}

// Renders one voice as a mono loop into `out`, which is reused from voice to voice
// because fresh multi-megabyte buffers cost more in page faults than in mixing.
// Identical notes are rendered once and reused.
void RenderVoice(const SynthPatch& instrument, const SynthPattern& pattern, double gate, const Timing& timing,
                 std::vector<float>& out) {
  out.assign(timing.loopFrames, 0.0f);
  std::map<std::pair<double, long>, std::vector<float>> rendered;
  const auto passes = static_cast<long>(std::lround(timing.loopBeats / pattern.beats()));
  for (long pass = 0; pass < passes; ++pass) {
    for (const SynthPattern::Event& event : pattern.events()) {
      const double start = (pass * pattern.beats() + event.beat) * timing.secondsPerBeat;
      const double held = event.beats * gate * timing.secondsPerBeat;
      const auto at = static_cast<std::size_t>(std::lround(start * kSampleRate));
      const std::vector<double> own{0.0};
      for (double frequency : event.frequencies.empty() ? own : event.frequencies) {
        // Lengths are compared in whole frames, so tiny floating-point differences still share a
        // rendering: one beat at 120 bpm with gate 0.9 is 0.45 s, or 19845 frames. Velocity is
        // left out because it is only a gain at mixing.
        const auto key = std::make_pair(frequency, std::lround(held * kSampleRate));
        auto found = rendered.find(key);
        if (found == rendered.end()) {
          // The seed follows from the number of notes cached so far, 1 for the first and 7920 for
          // the second, so it differs between renderings yet repeats from run to run.
          const auto seed = static_cast<std::uint32_t>(rendered.size() * 7919u + 1u);
          found = rendered.emplace(key, instrument.renderNote(frequency, held, seed, kSampleRate)).first;
        }
        MixWrapped(out, found->second, at, static_cast<float>(event.velocity));
      }
    }
  }
}

// Echo of a looping voice in its steady state: every pass of the loop hears the echoes
// of the passes before it, so the recursion runs around the loop until they have died
// away. Cheaper than echoing each note, whose tails would all be rendered separately.
void EchoAroundLoop(std::vector<float>& loop, double delaySeconds, double feedback) {
  const std::size_t size = loop.size();
  const auto lag = static_cast<std::size_t>(std::lround(delaySeconds * kSampleRate)) % size;
  if (lag == 0) return;
  // Repeats until an echo falls to a ten-thousandth, about 13.3 for feedback 0.5; feedback must
  // lie strictly between 0 and 1. One lap covers size / lag repeats, so a lag of an eighth of the
  // loop needs ceil(1.66) + 1 = 3 laps.
  const double echoes = std::log(1e-4) / std::log(feedback);
  const auto laps = std::min<std::size_t>(64, static_cast<std::size_t>(std::ceil(echoes * lag / size)) + 1);
  const std::vector<float> dry = loop;
  const auto gain = static_cast<float>(feedback);
  for (std::size_t lap = 0; lap < laps; ++lap) {
    // The first `lag` frames hear the loop's end as the previous lap left it; the rest hear frames
    // already updated in this lap, so the order matters. Each lap starts again from `dry`, so the
    // notes themselves do not pile up.
    for (std::size_t i = 0; i < lag; ++i) loop[i] = dry[i] + gain * loop[i + size - lag];
    for (std::size_t i = lag; i < size; ++i) loop[i] = dry[i] + gain * loop[i - lag];
  }
}

// One part of the loop, its fields read and checked.
struct Part {
  SynthPatch instrument;
  // echoDelay is in seconds, although the file gives it in beats; echoFeedback 0 means no echo.
  double volume = 1, pan = 0, gate = 0.9, echoDelay = 0, echoFeedback = 0;
  SynthPattern pattern;
};

Part ParsePart(SynthFields& voice, const std::map<std::string, SynthPatch>& instruments, const Timing& timing) {
  Part part;
  part.instrument = VoiceInstrument(voice, instruments);
  const double transpose = voice.number("transpose", 0.0, -48.0, 48.0);
  part.volume = voice.number("volume", 1.0, 0.0, 4.0);
  part.pan = voice.number("pan", 0.0, -1.0, 1.0);
  part.gate = voice.number("gate", 0.9, 0.05, 1.0);
  if (voice.has("echo")) {
    SynthFields echo = voice.child("echo");
    part.echoDelay = echo.requiredNumber("beats", 0.01, 16.0) * timing.secondsPerBeat;
    part.echoFeedback = echo.requiredNumber("feedback", 0.01, 0.9);
    echo.finish();
  }
  try {
    part.pattern = SynthPattern::parse(voice.texts("notes"), transpose);
  } catch (const std::invalid_argument& error) {
    voice.fail("notes", error.what());
  }
  voice.finish();
  // The pattern has to fill the loop a whole number of times: in 16 beats, 4 beats fit 4 times,
  // but 6 beats give 2.67 and are rejected. The tolerance allows for lengths such as 1/3 that have
  // no exact binary form.
  const double passes = timing.loopBeats / part.pattern.beats();
  if (std::fabs(passes - std::round(passes)) > 1e-6 || passes < 0.5) {
    voice.fail("notes", "the notes last " + std::to_string(part.pattern.beats()) +
                            " beats, which does not divide the loop of " + std::to_string(timing.loopBeats) + " beats");
  }
  return part;
}

void AddVoice(const Part& part, const Timing& timing, std::vector<float>& mono, PcmBuffer& mix) {
  RenderVoice(part.instrument, part.pattern, part.gate, timing, mono);
  if (part.echoFeedback > 0.0) EchoAroundLoop(mono, part.echoDelay, part.echoFeedback);
  // Balance panning: the centre keeps full level on both sides.
  const double volume = part.volume, pan = part.pan;
  // Pan 0.5 gives left 0.5 and right 1.0 times the volume: one side drops, the other is not
  // raised.
  const auto left = static_cast<float>(volume * std::min(1.0, 1.0 - pan));
  const auto right = static_cast<float>(volume * std::min(1.0, 1.0 + pan));
  for (std::size_t i = 0; i < mono.size(); ++i) {
    mix.samples[2 * i] += left * mono[i];
    mix.samples[2 * i + 1] += right * mono[i];
  }
}

Timing ParseTiming(SynthFields& fields) {
  Timing timing;
  const double bpm = fields.requiredNumber("bpm", 20.0, 400.0);
  const int beatsPerBar = fields.integer("beatsPerBar", 4, 1, 16);
  // integer() would quietly use its fallback for an absent key, so this test is what makes `bars`
  // mandatory.
  if (!fields.has("bars")) fields.fail("bars", "is missing");
  const int bars = fields.integer("bars", 1, 1, 256);
  timing.secondsPerBeat = 60.0 / bpm;
  timing.loopBeats = static_cast<double>(bars) * beatsPerBar;
  const double seconds = timing.loopBeats * timing.secondsPerBeat;
  if (seconds > kMaxLoopSeconds) fields.fail("bars", "the loop would last longer than 120 seconds");
  timing.loopFrames = static_cast<std::size_t>(std::lround(seconds * kSampleRate));
  return timing;
}

// A loop's fields, every one read and checked.
struct Music {
  Timing timing;
  double volume = 1;
  std::vector<Part> parts;
};

Music ParseMusic(const nlohmann::json& pattern, const std::string& source) {
  SynthFields fields(pattern, source);
  if (fields.text("kind", "music") != "music") fields.fail("kind", "must be \"music\" here");
  Music music;
  // Timing comes before the voices because each part needs it to convert its echo and check its
  // length; finish() must follow the last read, or it would reject keys not yet asked for.
  music.timing = ParseTiming(fields);
  music.volume = fields.number("volume", 1.0, 0.0, 4.0);
  const auto instruments = ParseInstruments(fields);
  for (SynthFields& voice : fields.children("voices"))
    music.parts.push_back(ParsePart(voice, instruments, music.timing));
  fields.finish();
  return music;
}

}  // namespace

double MusicSeconds(const nlohmann::json& pattern, const std::string& source) {
  return static_cast<double>(ParseMusic(pattern, source).timing.loopFrames) / kSampleRate;
}

PcmBuffer RenderMusic(const nlohmann::json& pattern, const std::string& source) {
  const Music music = ParseMusic(pattern, source);
  PcmBuffer mix;
  mix.sampleRate = kSampleRate;
  mix.channels = 2;
  mix.samples.assign(music.timing.loopFrames * 2, 0.0f);
  std::vector<float> mono;
  for (const Part& part : music.parts) AddVoice(part, music.timing, mono, mix);
  // Scaling before softLimit() lets the limiter act on the final level.
  for (float& s : mix.samples) s *= static_cast<float>(music.volume);
  mix.softLimit();
  return mix;
}

}  // namespace engine
