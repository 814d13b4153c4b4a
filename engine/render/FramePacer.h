// Measures each frame's real length and, when the display does not pace the
// frames itself (no vsync), sleeps so frames come at the target rate.
#pragma once

#include <cstdint>

namespace engine {

class FramePacer {
 public:
  explicit FramePacer(bool vsync);
  // The real seconds since the previous call (the first: one target frame).
  double NextDelta();
  // Sleeps off what is left of the current frame when there is no vsync.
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
