#pragma once

namespace engine {

// A two-pole state-variable filter (trapezoidal form), stable while its cutoff moves,
// which is what a filter sweep needs.
class SynthFilter {
 public:
  enum class Mode { LowPass, HighPass };

  explicit SynthFilter(Mode mode) : mode_(mode) {}
  // `q` 0.707 is flat; higher values ring at the cutoff.
  void tune(double cutoff, double q, double sampleRate);
  // Filters `count` samples in place.
  void process(float* data, int count);

 private:
  Mode mode_;
  double k_ = 1.414;
  double a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
  double ic1_ = 0.0, ic2_ = 0.0;
};

}  // namespace engine
