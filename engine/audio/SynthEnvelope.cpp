/*
 * Computes an envelope's level at a given time, with a straight attack and squared curves for
 * decay and release.
 */
#include "engine/audio/SynthEnvelope.h"

namespace engine {

double SynthEnvelope::heldLevel(double t) const {
  if (t < attack) return t / attack;
  const double intoDecay = t - attack;
  if (decay > 0.0 && intoDecay < decay) {
    const double left = 1.0 - intoDecay / decay;
    return sustain + (1.0 - sustain) * left * left;
  }
  return sustain;
}

double SynthEnvelope::level(double t, double gate) const {
  if (t < 0.0) return 0.0;
  if (t < gate) return heldLevel(t);
  const double intoRelease = t - gate;
  if (intoRelease >= release) return 0.0;
  const double left = 1.0 - intoRelease / release;
  // Release starts from the level reached at the gate: with attack 0.1 and gate 0.05 that is 0.5,
  // and halfway through the release it is 0.125.
  return heldLevel(gate) * left * left;
}

}  // namespace engine
