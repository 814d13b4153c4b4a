/*
 * Turns a stop signal into a number to poll: the handler Install sets only stores it, and Received
 * reads it back.
 */
#include "engine/services/StopSignals.h"

#include <csignal>

namespace engine {
namespace {

// The handler can interrupt any code, so it writes just this type, which signal handlers may
// assign; a later signal replaces an earlier one.
volatile std::sig_atomic_t g_received = 0;

extern "C" void RememberStopSignal(int signal) { g_received = signal; }

}  // namespace

void StopSignals::Install() {
  struct sigaction action {};
  action.sa_handler = RememberStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);  // the terminal that started the game was closed
}

int StopSignals::Received() { return g_received; }

const char* StopSignals::Name(int signal) {
  if (signal == SIGTERM) return "SIGTERM";
  if (signal == SIGINT) return "SIGINT";
  if (signal == SIGHUP) return "SIGHUP";
  return "a signal";
}

}  // namespace engine
