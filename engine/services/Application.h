// Services of the application: screen sleep, frame rate, quitting, web addresses.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Application {
 public:
  static void SetScreenSleepEnabled(bool enabled);
  static bool ScreenSleepEnabled();
  static void SetTargetFrameRate(int fps);
  static int TargetFrameRate();
  // A web page has no quit (the player closes the tab): there Quit does
  // nothing and the game offers no quit control.
  static bool CanQuit();
  static void Quit();
  static bool QuitRequested();
  // Logs the address and hands it to the platform's opener (none when headless).
  static void OpenURL(std::string_view url);
  static const std::string& LastOpenedURL();
  static void SetURLOpener(std::function<void(const std::string&)> opener);
  static void SetScreenSleepHandler(std::function<void(bool)> handler);
  // The bot plays the play scene (--autoplay): the game's AutoPlayer reads this.
  static void SetAutoplay(bool on);
  static bool Autoplay();
  // Whether the bot also plays between the levels (menus, panels, the shop):
  // on with --autoplay, off under the driver, whose client takes those steps.
  static void SetAutoplayCampaign(bool on);
  static bool AutoplayCampaign();
  static void ResetForTests();
};

}  // namespace engine
