#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/SynthEnvelope.h"
#include "engine/audio/SynthFields.h"
#include "engine/audio/SynthOscillator.h"

namespace engine {

// One voice of a sound: an oscillator with its envelope, pitch movement, noise, filters
// and echo. Effects mix several voices (layers); a music instrument is a set of voices
// played once per note.
class SynthVoice {
 public:
  struct Slide {
    bool on = false;
    bool absolute = false;  // slide to `target` Hz, else by `target` semitones
    double target = 0.0;
    double time = 0.0;    // 0: over the whole note
    bool linear = false;  // Hz-linear instead of even steps per octave
  };
  struct Vibrato {
    double rate = 0.0;
    double depth = 0.0;  // semitones
    double delay = 0.0;
  };
  struct Filter {
    bool on = false;
    double cutoff = 0.0;
    double to = 0.0;    // equal to cutoff when there is no sweep
    double time = 0.0;  // 0: over the whole note
    double q = 0.707;
  };
  struct Echo {
    double delay = 0.0;
    double feedback = 0.0;
  };
  // One note of an effect's own arpeggio or jingle.
  struct Step {
    double at = 0.0;
    double frequency = 0.0;  // 0: the voice's own pitch
    double length = -1.0;    // gate in seconds; negative: the envelope's own
    double volume = 1.0;
  };

  // Reads the voice's fields from `fields` (the caller finishes the reader, so the
  // same object may carry fields of its own). Steps are only meaningful in effects.
  static SynthVoice parse(SynthFields& fields, bool allowSteps);

  double naturalGate() const { return envelope_.naturalGate(); }
  // Seconds from the start of a note until its last echo has died away.
  double noteSeconds(double gate) const;
  // One note: `frequency` 0 plays the voice's own pitch, `transpose` shifts it.
  std::vector<float> renderNote(double frequency, double gate, std::uint32_t seed, double sampleRate) const;

  const std::vector<Step>& steps() const { return steps_; }
  double delay() const { return delay_; }
  double ownFrequency() const { return frequency_; }

 private:
  double pitchAt(double base, double t, double noteLength) const;
  static double sweepAt(const Filter& filter, double t, double noteLength);
  void applyEcho(std::vector<float>& samples, double sampleRate) const;
  double echoSeconds() const;

  SynthWave wave_ = SynthWave::Sine;
  double duty_ = 0.5;
  double frequency_ = 0.0;  // 0: none given (white noise, or 440 Hz for tones)
  double transpose_ = 0.0;
  Slide slide_;
  Vibrato vibrato_;
  double noise_ = 0.0;
  SynthEnvelope envelope_;
  Filter lowPass_;
  Filter highPass_;
  double volume_ = 1.0;
  double delay_ = 0.0;
  Echo echo_;
  std::vector<Step> steps_;
};

}  // namespace engine
