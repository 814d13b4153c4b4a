// The game's window and its SDL renderer: resizable, high-DPI aware, in
// landscape; or SDL's offscreen window when there is no display (headless
// screenshots). Owns the SdlRenderer that the drawing goes through.
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "engine/render/SdlRenderer.h"
#include "engine/services/AppIdentity.h"

namespace engine {

class Window {
 public:
  static constexpr int kDefaultWidth = 1440, kDefaultHeight = 960;

  struct Settings {
    int width = 0, height = 0;  // 0: the default, shrunk to fit the display
    bool fullscreen = false;
    bool offscreen = false;  // SDL's offscreen video driver, software drawing
    bool vsync = true;
    std::string title = AppIdentity::Get().productName;
  };

  // Starts SDL's video (and, when asked, the offscreen driver) if needed.
  // Throws std::runtime_error with SDL's reason when no window can be made.
  explicit Window(const Settings& settings);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdl() const { return window_; }
  SDL_Renderer* sdlRenderer() const { return renderer_; }
  SdlRenderer& drawing() { return *drawing_; }
  Uint32 id() const { return SDL_GetWindowID(window_); }
  bool vsync() const { return vsync_; }
  bool offscreen() const { return offscreen_; }

  void ToggleFullscreen();
  // Follows the drawable size after a resize or a change of display scale.
  void SyncViewport() { drawing_->SyncViewport(); }
  // Writes what has been drawn so far this frame (call before Present).
  void SaveScreenshot(const std::string& file) const;
  void Present() { SDL_RenderPresent(renderer_); }

  // The window size for the request: the asked size, or the default shrunk
  // to the largest 3:2 size that fits the display's usable area.
  static void ChooseSize(int askedW, int askedH, int displayW, int displayH, int& w, int& h);

 private:
  void CreateRenderer(bool wantVsync);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderer> drawing_;
  bool vsync_ = false;
  bool offscreen_ = false;
};

}  // namespace engine
