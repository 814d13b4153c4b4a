// What the command line asked for. Filled by CommandLine; read by the
// application, the headless runner and the window loop.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/services/AppIdentity.h"
#include "engine/services/Clock.h"

namespace engine {

struct AppOptions {
  bool headless = false;
  bool drive = false;             // read driver commands on standard input
  std::optional<uint64_t> seed;   // none: a fixed seed headless, a fresh one windowed
  std::string prefsPath;          // empty: the per-user folder
  std::optional<DateTime> clock;  // none: the system clock
  std::string scene = AppIdentity::Get().firstScene;
  std::optional<double> seconds;          // without the driver: stop after this much time (headless or windowed)
  int windowWidth = 0, windowHeight = 0;  // 0: the window loop picks its own size
  bool fullscreen = false;
  std::string screenshot;  // write this PNG at `screenshotAt` seconds, then quit
  double screenshotAt = 0;
  bool autoplay = false;  // the bot plays
  std::string assetRoot;  // from MOONBROOM_ASSETS; empty: the built-in folders
};

}  // namespace engine
