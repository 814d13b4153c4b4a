#include "engine/render/Window.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <stdexcept>

#include "engine/render/Screenshot.h"
#include "engine/services/Log.h"

namespace engine {
namespace {

void StartVideo(bool offscreen) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return;
  // The driver is chosen when video starts: the hint must come first.
  if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
    Log::Warn(std::string("PNG pictures unavailable: ") + IMG_GetError());
}

}  // namespace

void Window::ChooseSize(int askedW, int askedH, int displayW, int displayH, int& w, int& h) {
  if (askedW > 0 && askedH > 0) {
    w = askedW;
    h = askedH;
    return;
  }
  constexpr int kTitleBar = 40;  // the usable area still holds the window's decoration
  w = kDefaultWidth;
  h = kDefaultHeight;
  if (displayW <= 0 || displayH <= 0 || (w <= displayW && h + kTitleBar <= displayH)) return;
  // Keep 3:2 so a smaller screen still gets a window without bars.
  w = std::max(3, std::min(displayW, (displayH - kTitleBar) * 3 / 2));
  w -= w % 3;
  h = w * 2 / 3;
}

Window::Window(const Settings& settings) {
  StartVideo(settings.offscreen);
  const char* driver = SDL_GetCurrentVideoDriver();
  offscreen_ = driver && std::string(driver) == "offscreen";
  // Offscreen: software drawing straight into the window's memory, no GL in between.
  if (offscreen_) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Rect usable{0, 0, 0, 0};
  if (!offscreen_) SDL_GetDisplayUsableBounds(0, &usable);
  int w = 0, h = 0;
  ChooseSize(settings.width, settings.height, usable.w, usable.h, w, h);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (offscreen_) flags = 0;
  window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(window_, 240, 160);
  CreateRenderer(settings.vsync && !offscreen_);
  drawing_ = std::make_unique<SdlRenderer>(renderer_);
}

void Window::CreateRenderer(bool wantVsync) {
  // Accelerated with vsync where there is a GPU; software otherwise.
  if (!offscreen_) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | (wantVsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
  }
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    std::string why = SDL_GetError();
    SDL_DestroyWindow(window_);
    throw std::runtime_error("cannot draw into the window: " + why);
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  // The software renderer claims vsync but does not wait for anything.
  vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
}

Window::~Window() {
  drawing_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

void Window::ToggleFullscreen() {
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    Log::Warn(std::string("Fullscreen toggle failed: ") + SDL_GetError());
}

void Window::SaveScreenshot(const std::string& file) const { Screenshot::Save(renderer_, file); }

}  // namespace engine
