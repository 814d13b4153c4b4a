/*
 * Keeps a few process-wide settings and requests in one static state that the rest of the program
 * sets and polls. Opening an address and changing screen sleep go through installed callbacks:
 * without one, the call still records its value. Quitting is only a request, which QuitRequested
 * reports for its caller to act on.
 */
#include "engine/services/Application.h"

#include "engine/services/Log.h"
#include "engine/services/StopSignals.h"

namespace engine {
namespace {

struct AppState {
  bool screenSleep = true;
  int targetFrameRate = 60;
  bool quit = false;
  bool autoplay = false;
  bool autoplayCampaign = false;
  std::string lastUrl;
  std::function<void(const std::string&)> opener;
  std::function<void(bool)> sleepHandler;
};
// Built on first use, so static objects of other files may call in before main.
AppState& State() {
  static AppState s;
  return s;
}

}  // namespace

void Application::SetScreenSleepEnabled(bool enabled) {
  State().screenSleep = enabled;
  // Runs after the value is stored; a handler installed later is not told the present value.
  if (State().sleepHandler) State().sleepHandler(enabled);
}
bool Application::ScreenSleepEnabled() { return State().screenSleep; }
// Zero or a negative rate falls back to 60.
void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps > 0 ? fps : 60; }
int Application::TargetFrameRate() { return State().targetFrameRate; }
bool Application::CanQuit() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  return true;
#endif
}
// In a page a quit would only stop the frames: the game would stand frozen.
void Application::Quit() {
  if (CanQuit()) State().quit = true;
}
// A stop signal (SIGTERM, SIGINT, SIGHUP) asks for the same orderly end as a quit.
bool Application::QuitRequested() { return State().quit || StopSignals::Received() != 0; }

void Application::OpenURL(std::string_view url) {
  auto& s = State();
  s.lastUrl = std::string(url);
  Log::Info("Opening " + s.lastUrl);
  if (s.opener) s.opener(s.lastUrl);
}

const std::string& Application::LastOpenedURL() { return State().lastUrl; }
void Application::SetURLOpener(std::function<void(const std::string&)> opener) { State().opener = std::move(opener); }
void Application::SetScreenSleepHandler(std::function<void(bool)> h) { State().sleepHandler = std::move(h); }
void Application::SetAutoplay(bool on) { State().autoplay = on; }
bool Application::Autoplay() { return State().autoplay; }
void Application::SetAutoplayCampaign(bool on) { State().autoplayCampaign = on; }
bool Application::AutoplayCampaign() { return State().autoplayCampaign; }
// Drops the opener and the sleep handler too, but does not touch what StopSignals has received.
void Application::ResetForTests() { State() = AppState{}; }

}  // namespace engine
