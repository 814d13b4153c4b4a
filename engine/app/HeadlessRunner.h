// Runs the World without a window: fixed frames of 1/60 s of real time, so a
// run repeats exactly from its seed. Either it runs on its own (until the
// game quits or for a set time) or the automation driver steps it.
#pragma once

#include <iosfwd>

namespace engine {

struct AppOptions;
class World;

class HeadlessRunner {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  explicit HeadlessRunner(World& world) : world_(world) {}

  // The program's run: the driver on standard input with --drive, else the
  // frames until quit or --seconds. Returns the exit status.
  int Run(const AppOptions& options);
  int Run(const AppOptions& options, std::istream& commands, std::ostream& answers);
  // Runs `frames` frames; stops early once the game asks to quit.
  void RunFrames(long long frames);
  // The whole number of frames nearest to `seconds` (0 for none).
  static long long FramesFor(double seconds);
  World& world() { return world_; }

 private:
  int RunUntilQuit();
  World& world_;
};

}  // namespace engine
