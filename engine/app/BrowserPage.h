// The game as a web page. A browser page must hand control back after every
// frame, so the window loop gives its frame to the browser, which calls it
// once per display frame. The page's script tells the game when the tab is
// hidden or loses focus, and reads its state through the exported queries
// (moonbroom_status, moonbroom_pref, moonbroom_get) for the browser tests.
// Only the browser build has a page; the desktop build compiles nothing here.
#pragma once

#include <functional>

namespace engine {

class World;

class BrowserPage {
 public:
  struct Loop {
    std::function<void()> frame;        // one frame of the game
    std::function<void(bool)> setAway;  // the page went away (true) or came back
  };
  // Never returns: from here on the browser runs the frames. `world` and
  // whatever `loop` holds must live on the heap for as long as the page.
  [[noreturn]] static void Run(World& world, Loop loop);
};

}  // namespace engine
