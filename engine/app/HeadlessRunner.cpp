/*
 * Picks one of three ways to run the world: driven by commands, for a set time, or until the game
 * quits. The driver comes first, so a set time is ignored when both are given.
 */
#include "engine/app/HeadlessRunner.h"

#include <cmath>
#include <iostream>

#include "engine/app/AppOptions.h"
#include "engine/app/Driver.h"
#include "engine/core/World.h"
#include "engine/services/Application.h"

namespace engine {

int HeadlessRunner::Run(const AppOptions& options) { return Run(options, std::cin, std::cout); }

int HeadlessRunner::Run(const AppOptions& options, std::istream& commands, std::ostream& answers) {
  if (options.drive) {
    Driver driver(world_, *this, commands, answers);
    return driver.Run();
  }
  // Tests whether a time was given, not its value: 0 seconds runs no frames and returns.
  if (options.seconds) {
    RunFrames(FramesFor(*options.seconds));
    return 0;
  }
  return RunUntilQuit();
}

void HeadlessRunner::RunFrames(long long frames) {
  for (long long i = 0; i < frames && !Application::QuitRequested(); ++i) world_.Frame(kFrameSeconds);
}

long long HeadlessRunner::FramesFor(double seconds) {
  // Written as a negation so that NaN gives 0 too. Half a second gives 30 frames.
  if (!(seconds > 0)) return 0;
  return std::llround(seconds / kFrameSeconds);
}

int HeadlessRunner::RunUntilQuit() {
  while (!Application::QuitRequested()) world_.Frame(kFrameSeconds);
  return 0;
}

}  // namespace engine
