/*
 * Measures or renders one effect from its JSON fields. Both functions parse the fields into a
 * SynthPatch and then call finish, which can only spot unknown fields once parsing has read the
 * known ones.
 */
#include "engine/audio/SynthEffect.h"

#include "engine/audio/SynthFields.h"
#include "engine/audio/SynthPatch.h"

namespace engine {

namespace {

constexpr int kSampleRate = 44100;
constexpr double kMaxEffectSeconds = 20.0;

}  // namespace

double EffectSeconds(const nlohmann::json& params, const std::string& source) {
  SynthFields fields(params, source);
  if (fields.text("kind", "effect") != "effect") fields.fail("kind", "must be \"effect\" here");
  const SynthPatch patch = SynthPatch::parse(fields, true);
  fields.finish();
  return patch.effectSeconds();
}

PcmBuffer RenderEffect(const nlohmann::json& params, const std::string& source) {
  SynthFields fields(params, source);
  if (fields.text("kind", "effect") != "effect") fields.fail("kind", "must be \"effect\" here");
  const SynthPatch patch = SynthPatch::parse(fields, true);
  fields.finish();
  // Checked before rendering, so an overlong effect costs no memory or time.
  if (patch.effectSeconds() > kMaxEffectSeconds) {
    fields.fail("", "the effect would last longer than 20 seconds");
  }
  PcmBuffer buffer;
  buffer.sampleRate = kSampleRate;
  buffer.channels = 1;
  buffer.samples = patch.renderEffect(kSampleRate);
  // With the default ceiling of 0.95 the knee is 0.76, so a sample of 1.0 comes out near 0.92.
  buffer.softLimit();
  return buffer;
}

}  // namespace engine
