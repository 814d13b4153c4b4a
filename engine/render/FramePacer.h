// Measures each frame's real length and, when the display does not pace the
// frames itself (no vsync, or a vsync that lets frames through at more than
// twice the target rate), sleeps so frames come at the target rate.
#pragma once

#include <cstdint>

namespace engine {

class FramePacer {
 public:
  explicit FramePacer(bool vsync);
  // The real seconds since the previous call (the first: one target frame).
  double NextDelta();
  // Sleeps off what is left of the current frame unless vsync paced it.
  void Wait();
  bool vsync() const { return vsync_; }
  static double TargetSeconds();  // from Application::TargetFrameRate (60 when unset)

 private:
  bool vsync_;
  uint64_t frequency_;
  uint64_t last_ = 0;
  uint64_t frameStart_ = 0;
};

}  // namespace engine
