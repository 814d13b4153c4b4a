#pragma once

namespace engine {

// Loudness over the life of one note: a linear attack to full level, a decay to the
// sustain level, the sustain while the note is held (the gate), then a release to
// silence. Decay and release fall along a squared curve, which sounds like a struck
// or plucked body rather than a fader being pulled.
struct SynthEnvelope {
  double attack = 0.005;
  double decay = 0.0;
  double sustain = 1.0;
  double hold = 0.0;
  double release = 0.05;

  // Gate of a note that is not held by a pattern: attack, decay and hold.
  double naturalGate() const { return attack + decay + hold; }
  double length(double gate) const { return gate + release; }
  // Level at `t` seconds into a note whose gate closes at `gate` seconds.
  double level(double t, double gate) const;

 private:
  double heldLevel(double t) const;
};

}  // namespace engine
