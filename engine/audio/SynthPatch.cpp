/*
 * Combines one or more voices into a single sound. parse() builds the layer list, after which
 * renderNote() plays one pitch on each layer and renderEffect() plays each layer's own schedule of
 * steps. Both add their results through mixInto(), scaled by the patch volume.
 */
#include "engine/audio/SynthPatch.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A negative length marks a step that gave none; an explicit 0 is kept.
double StepGate(const SynthVoice& voice, const SynthVoice::Step& step) {
  return step.length >= 0.0 ? step.length : voice.naturalGate();
}

// Different layers and steps get different noise so stacked noise does not just add up.
std::uint32_t SeedFor(std::size_t layer, std::size_t step) {
  return static_cast<std::uint32_t>(0x2545F491u * (layer + 1) + 0x9E3779B1u * (step + 1));
}

}  // namespace

SynthPatch SynthPatch::parse(SynthFields& fields, bool allowSteps) {
  SynthPatch patch;
  if (!fields.has("layers")) {
    // The single voice reads "volume" itself, so the patch volume stays 1 and is not applied
    // twice.
    patch.layers_.push_back(SynthVoice::parse(fields, allowSteps));
    return patch;
  }
  patch.volume_ = fields.number("volume", 1.0, 0.0, 4.0);
  for (SynthFields& layer : fields.children("layers")) {
    patch.layers_.push_back(SynthVoice::parse(layer, allowSteps));
    // Layer readers are local and finished here, unlike `fields`.
    layer.finish();
  }
  return patch;
}

void SynthPatch::mixInto(std::vector<float>& out, const std::vector<float>& in, std::size_t at, float gain) {
  // Grows the output with silence, so layers of different lengths can be added in any order.
  if (out.size() < at + in.size()) out.resize(at + in.size(), 0.0f);
  for (std::size_t i = 0; i < in.size(); ++i) out[at + i] += gain * in[i];
}

std::vector<float> SynthPatch::renderNote(double frequency, double gate, std::uint32_t seed, double sampleRate) const {
  std::vector<float> out;
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    const auto voice = layers_[i].renderNote(frequency, gate, seed + SeedFor(i, 0), sampleRate);
    mixInto(out, voice, 0, static_cast<float>(volume_));
  }
  return out;
}

double SynthPatch::effectSeconds() const {
  double seconds = 0.0;
  for (const SynthVoice& voice : layers_) {
    if (voice.steps().empty()) seconds = std::max(seconds, voice.noteSeconds(voice.naturalGate()));
    for (const SynthVoice::Step& step : voice.steps()) {
      // The latest end counts, not the last step: a long early note can outlast a later short one.
      seconds = std::max(seconds, step.at + voice.noteSeconds(StepGate(voice, step)));
    }
  }
  return seconds;
}

std::vector<float> SynthPatch::renderEffect(double sampleRate) const {
  // Sized up front to avoid regrowth; mixInto() still extends it if the separately rounded parts
  // run a few frames longer.
  std::vector<float> out(static_cast<std::size_t>(std::ceil(effectSeconds() * sampleRate)), 0.0f);
  const auto gain = static_cast<float>(volume_);
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    const SynthVoice& voice = layers_[i];
    if (voice.steps().empty()) {
      // Frequency 0 selects the layer's own pitch, as it does for a step without a pitch.
      mixInto(out, voice.renderNote(0.0, voice.naturalGate(), SeedFor(i, 0), sampleRate), 0, gain);
    }
    for (std::size_t s = 0; s < voice.steps().size(); ++s) {
      const SynthVoice::Step& step = voice.steps()[s];
      const auto note = voice.renderNote(step.frequency, StepGate(voice, step), SeedFor(i, s), sampleRate);
      const auto at = static_cast<std::size_t>(std::lround(step.at * sampleRate));
      mixInto(out, note, at, gain * static_cast<float>(step.volume));
    }
  }
  return out;
}

}  // namespace engine
