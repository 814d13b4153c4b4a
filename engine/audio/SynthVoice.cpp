/*
 * Parses the description of one synthesiser voice and renders single notes from it. The parse
 * helpers each read one nested object, check it and finish its reader, while SynthVoice::parse()
 * leaves the outer reader to its caller. renderNote() sizes the buffer for start delay, note and
 * echo tail, then works in short blocks: pitch and filter settings are updated, the oscillator
 * fills the block, and noise, filters and envelope are applied to it. Echo is added once the whole
 * note exists. Rendering changes no member, so a voice can be used for many notes.
 */
#include "engine/audio/SynthVoice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/SynthFilter.h"
#include "engine/audio/SynthNotes.h"

namespace engine {

namespace {

constexpr double kMaxFrequency = 20000.0;
constexpr double kMaxSeconds = 20.0;
// Pitch, vibrato and filter sweeps are updated every this many samples; at 44.1 kHz
// that is a third of a millisecond, far below what the ear follows.
constexpr int kControlBlock = 16;

SynthWave ParseWave(SynthFields& fields) {
  const std::string name = fields.text("wave", "sine");
  if (name == "sine") return SynthWave::Sine;
  if (name == "square") return SynthWave::Square;
  if (name == "triangle") return SynthWave::Triangle;
  if (name == "saw") return SynthWave::Saw;
  if (name == "noise") return SynthWave::Noise;
  fields.fail("wave", "must be one of sine, square, triangle, saw, noise (got \"" + name + "\")");
}

// A pitch given as "freq" in Hz or as "note" name; 0 when neither is there.
double ParsePitch(SynthFields& fields) {
  if (fields.has("freq") && fields.has("note")) fields.fail("note", "give either freq or note, not both");
  if (fields.has("note")) {
    const std::string name = fields.text("note", "");
    const auto frequency = NoteFrequency(name);
    if (!frequency) fields.fail("note", "\"" + name + "\" is not a note name like C4 or F#3");
    return *frequency;
  }
  // The fallback 0 lies outside the accepted range, so it can only mean that no pitch was given.
  return fields.number("freq", 0.0, 1.0, kMaxFrequency);
}

SynthEnvelope ParseEnvelope(SynthFields& fields) {
  SynthEnvelope envelope;
  // Without the object the SynthEnvelope defaults apply, and they also fill in single fields left
  // out below.
  if (!fields.has("envelope")) return envelope;
  SynthFields e = fields.child("envelope");
  // A minimum attack and release keep every note free of clicks at its edges.
  envelope.attack = e.number("attack", envelope.attack, 0.001, 10.0);
  envelope.decay = e.number("decay", envelope.decay, 0.0, 10.0);
  envelope.sustain = e.number("sustain", envelope.sustain, 0.0, 1.0);
  envelope.hold = e.number("hold", envelope.hold, 0.0, 10.0);
  envelope.release = e.number("release", envelope.release, 0.002, 10.0);
  e.finish();
  return envelope;
}

SynthVoice::Slide ParseSlide(SynthFields& fields) {
  SynthVoice::Slide slide;
  if (!fields.has("slide")) return slide;
  SynthFields s = fields.child("slide");
  // Equal answers mean that both or neither were given.
  if (s.has("to") == s.has("semitones")) s.fail("", "give exactly one of to (Hz) or semitones");
  slide.on = true;
  slide.absolute = s.has("to");
  slide.target =
      slide.absolute ? s.requiredNumber("to", 1.0, kMaxFrequency) : s.requiredNumber("semitones", -96.0, 96.0);
  // Time 0 stretches the slide over the whole note; pitchAt() makes that choice.
  slide.time = s.number("time", 0.0, 0.0, kMaxSeconds);
  const std::string curve = s.text("curve", "exp");
  if (curve != "exp" && curve != "linear") s.fail("curve", "must be exp or linear");
  slide.linear = curve == "linear";
  s.finish();
  return slide;
}

SynthVoice::Vibrato ParseVibrato(SynthFields& fields) {
  SynthVoice::Vibrato vibrato;
  if (!fields.has("vibrato")) return vibrato;
  SynthFields v = fields.child("vibrato");
  vibrato.rate = v.requiredNumber("rate", 0.1, 40.0);
  vibrato.depth = v.requiredNumber("depth", 0.0, 12.0);
  vibrato.delay = v.number("delay", 0.0, 0.0, kMaxSeconds);
  v.finish();
  return vibrato;
}

SynthVoice::Filter ParseFilter(SynthFields& fields, const std::string& key) {
  SynthVoice::Filter filter;
  if (!fields.has(key)) return filter;
  SynthFields f = fields.child(key);
  filter.on = true;
  filter.cutoff = f.requiredNumber("cutoff", 10.0, kMaxFrequency);
  // An absent "to" equals the cutoff, which marks a fixed filter that renderNote() tunes only
  // once.
  filter.to = f.number("to", filter.cutoff, 10.0, kMaxFrequency);
  filter.time = f.number("time", 0.0, 0.0, kMaxSeconds);
  filter.q = f.number("q", filter.q, 0.5, 12.0);
  f.finish();
  return filter;
}

SynthVoice::Echo ParseEcho(SynthFields& fields) {
  SynthVoice::Echo echo;
  if (!fields.has("echo")) return echo;
  SynthFields e = fields.child("echo");
  echo.delay = e.requiredNumber("delay", 0.01, 2.0);
  echo.feedback = e.requiredNumber("feedback", 0.01, 0.9);
  e.finish();
  return echo;
}

std::vector<SynthVoice::Step> ParseSteps(SynthFields& fields) {
  std::vector<SynthVoice::Step> steps;
  for (SynthFields& s : fields.children("steps")) {
    SynthVoice::Step step;
    step.at = s.requiredNumber("at", 0.0, kMaxSeconds);
    step.frequency = ParsePitch(s);
    // -1 lies outside the accepted range and tells the patch to use the natural gate, while 0
    // remains a valid length.
    step.length = s.number("length", -1.0, 0.0, kMaxSeconds);
    step.volume = s.number("volume", 1.0, 0.0, 4.0);
    s.finish();
    steps.push_back(step);
  }
  return steps;
}

// The exponential form moves by equal ratios, so a pitch slide sounds even: halfway from 200 to
// 800 it gives 400, where linear gives 500. It needs `from` and `to` above 0.
double Interpolate(double from, double to, double u, bool linear) {
  if (linear) return from + (to - from) * u;
  return from * std::pow(to / from, u);
}

}  // namespace

SynthVoice SynthVoice::parse(SynthFields& fields, bool allowSteps) {
  SynthVoice voice;
  voice.wave_ = ParseWave(fields);
  voice.duty_ = fields.number("duty", voice.duty_, 0.05, 0.95);
  voice.frequency_ = ParsePitch(fields);
  voice.transpose_ = fields.number("transpose", 0.0, -48.0, 48.0);
  voice.slide_ = ParseSlide(fields);
  voice.vibrato_ = ParseVibrato(fields);
  voice.noise_ = fields.number("noise", 0.0, 0.0, 1.0);
  voice.envelope_ = ParseEnvelope(fields);
  voice.lowPass_ = ParseFilter(fields, "lowpass");
  voice.highPass_ = ParseFilter(fields, "highpass");
  voice.volume_ = fields.number("volume", 1.0, 0.0, 4.0);
  voice.delay_ = fields.number("delay", 0.0, 0.0, kMaxSeconds);
  voice.echo_ = ParseEcho(fields);
  if (fields.has("steps")) {
    // Failing here, rather than leaving the key unread, gives a clearer message than "unknown
    // field".
    if (!allowSteps) fields.fail("steps", "only effects have steps; music plays notes from its voices");
    voice.steps_ = ParseSteps(fields);
  }
  return voice;
}

double SynthVoice::echoSeconds() const {
  if (echo_.feedback <= 0.0) return 0.0;
  // Repeats until the echo is 60 dB down.
  const double repeats = std::ceil(std::log(0.001) / std::log(echo_.feedback));
  // Feedback 0.5 takes 10 repeats, so a delay of 0.25 seconds adds 2.5 seconds. Feedback 0.9 takes
  // 66 repeats, or 16.5 seconds, and is cut to 8.
  return std::min(repeats * echo_.delay, 8.0);
}

// Must cover the same parts that renderNote() allocates, because effects are sized from it.
double SynthVoice::noteSeconds(double gate) const { return delay_ + envelope_.length(gate) + echoSeconds(); }

// The slide is applied first and the vibrato swings around its result, so the depth in semitones
// stays the same at any pitch.
double SynthVoice::pitchAt(double base, double t, double noteLength) const {
  double frequency = base;
  if (slide_.on) {
    const double target = slide_.absolute ? slide_.target : Transpose(base, slide_.target);
    const double span = slide_.time > 0.0 ? slide_.time : noteLength;
    // The minimum holds the pitch at the target once the slide is over.
    frequency = Interpolate(base, target, std::min(t / span, 1.0), slide_.linear);
  }
  if (vibrato_.depth > 0.0 && t > vibrato_.delay) {
    // Time counts from the end of the vibrato delay, so the sine starts at 0 and the pitch does
    // not jump.
    const double wobble = std::sin(2.0 * std::numbers::pi * vibrato_.rate * (t - vibrato_.delay));
    frequency = Transpose(frequency, vibrato_.depth * wobble);
  }
  return frequency;
}

// Sweeps are exponential, and a time of 0 spans the whole note as it does for slides.
double SynthVoice::sweepAt(const Filter& filter, double t, double noteLength) {
  if (filter.to == filter.cutoff) return filter.cutoff;
  const double span = filter.time > 0.0 ? filter.time : noteLength;
  return Interpolate(filter.cutoff, filter.to, std::min(t / span, 1.0), false);
}

void SynthVoice::applyEcho(std::vector<float>& samples, double sampleRate) const {
  if (echo_.feedback <= 0.0) return;
  const auto lag = static_cast<std::size_t>(std::lround(echo_.delay * sampleRate));
  const auto gain = static_cast<float>(echo_.feedback);
  // Running forward in place reads samples that already hold earlier echoes, which gives the
  // repeats: with gain 0.5 a peak of 1 returns as 0.5, then 0.25. The lag must be above 0.
  for (std::size_t i = lag; i < samples.size(); ++i) samples[i] += gain * samples[i - lag];
}

std::vector<float> SynthVoice::renderNote(double frequency, double gate, std::uint32_t seed, double sampleRate) const {
  // The caller's frequency wins, then the voice's own, then 440 Hz. Noise without a pitch keeps 0,
  // which transposing leaves at 0 and the oscillator plays as white noise.
  const double own = frequency_ > 0.0 ? frequency_ : (wave_ == SynthWave::Noise ? 0.0 : 440.0);
  const double base = Transpose(frequency > 0.0 ? frequency : own, transpose_);
  const double noteLength = envelope_.length(gate);
  const auto offset = static_cast<std::size_t>(std::lround(delay_ * sampleRate));
  const auto noteFrames = static_cast<std::size_t>(std::ceil(noteLength * sampleRate));
  // Starts as silence, which fills the delay before the note and the room for echoes after it. At
  // 44100 Hz, a delay of 0.1, a note of 0.5 and an echo of 2.5 seconds take 4410 + 22050 + 110250
  // frames.
  std::vector<float> samples(offset + noteFrames + static_cast<std::size_t>(std::ceil(echoSeconds() * sampleRate)));

  // Oscillator and filters are created for each note, so no phase or filter ringing leaks from one
  // note into the next.
  SynthOscillator oscillator(wave_, duty_, seed);
  SynthFilter lowPass(SynthFilter::Mode::LowPass);
  SynthFilter highPass(SynthFilter::Mode::HighPass);
  const auto noiseMix = static_cast<float>(noise_);
  const auto gain = static_cast<float>(volume_);
  const double secondsPerFrame = 1.0 / sampleRate;
  const double blockSeconds = kControlBlock * secondsPerFrame;
  for (std::size_t block = 0; block < noteFrames; block += kControlBlock) {
    // Time runs from the start of the sound itself, so the voice's delay does not shift the
    // envelope or the sweeps.
    const double t = static_cast<double>(block) * secondsPerFrame;
    // The oscillator wants cycles per frame. A base of 0 skips pitchAt(), whose exponential slide
    // would divide by it.
    const double step = base > 0.0 ? pitchAt(base, t, noteLength) * secondsPerFrame : 0.0;
    if (lowPass_.on && (block == 0 || lowPass_.to != lowPass_.cutoff))
      lowPass.tune(sweepAt(lowPass_, t, noteLength), lowPass_.q, sampleRate);
    if (highPass_.on && (block == 0 || highPass_.to != highPass_.cutoff))
      highPass.tune(sweepAt(highPass_, t, noteLength), highPass_.q, sampleRate);
    // The envelope moves in straight lines across the block; the shortest attack
    // (1 ms) spans several blocks, so the shape survives.
    const auto level = static_cast<float>(envelope_.level(t, gate)) * gain;
    // This is also the level at which the next block starts, so the blocks join without a step.
    const auto next = static_cast<float>(envelope_.level(t + blockSeconds, gate)) * gain;
    const float slope = (next - level) / kControlBlock;
    // The last block may be short: 100 frames make 6 full blocks and one of 4. The slope still
    // assumes a full block, so the line keeps its course.
    const int count = static_cast<int>(std::min<std::size_t>(kControlBlock, noteFrames - block));
    float* out = samples.data() + offset + block;
    oscillator.fill(out, count, step);
    // Noise is blended in before the filters so that they shape it together with the tone.
    if (noiseMix > 0.0f) oscillator.blendNoise(out, count, noiseMix);
    if (lowPass_.on) lowPass.process(out, count);
    if (highPass_.on) highPass.process(out, count);
    // The envelope comes last so every note starts and ends exactly at silence.
    for (int i = 0; i < count; ++i) out[i] *= level + slope * static_cast<float>(i);
  }
  // Echo follows the envelope, so it repeats the finished note and can ring on after the release.
  applyEcho(samples, sampleRate);
  return samples;
}

}  // namespace engine
