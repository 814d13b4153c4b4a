// SIGTERM, SIGINT and SIGHUP ask the running game to stop: the frame under way
// finishes, the scene is torn down, the progress store is closed and the
// program exits with status 0 (docs/decisions.md, "Stopping on a signal").
#pragma once

namespace engine {

class StopSignals {
 public:
  // Catches the three signals from now on. Without SA_RESTART, so that a driver
  // waiting for its next command line wakes up and stops too.
  static void Install();
  // The signal received (SIGTERM, SIGINT or SIGHUP), 0 while none came.
  static int Received();
  static const char* Name(int signal);
};

}  // namespace engine
