#include "engine/app/WindowLoop.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/AppOptions.h"
#include "engine/app/BrowserPage.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/app/PresentationHooks.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/CameraView.h"
#include "engine/render/FramePacer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/services/AppIdentity.h"
#include "engine/services/Application.h"
#include "engine/services/Log.h"

namespace engine {
namespace {

bool MixerOpen() { return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0; }

// Runs the World in an SDL window until the player closes it or the game quits.
class WindowLoop {
 public:
  WindowLoop(World& world, const AppOptions& options)
      : world_(world), options_(options), render_(RenderSystem::Of(world)) {}

  ~WindowLoop() {
    Renderer::SetCurrent(nullptr);
    if (hooks_) hooks_->UseWindow(nullptr);
  }

  int Run() {
    Open();
#ifdef __EMSCRIPTEN__
    return RunWindowed();  // a page has no headless runs
#else
    return options_.headless ? RunHeadlessShot() : RunWindowed();
#endif
  }

 private:
  void Open() {
    if (!options_.headless) {
      // Pads are welcome but optional; sound opens with its first clip (AudioSystem).
      if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) Log::Warn(std::string("No gamepads: ") + SDL_GetError());
    }
    Window::Settings settings;
    settings.width = options_.windowWidth;
    settings.height = options_.windowHeight;
    settings.fullscreen = options_.fullscreen;
    settings.offscreen = options_.headless;
    if (options_.headless && settings.width <= 0) {
      settings.width = Window::kDefaultWidth;
      settings.height = Window::kDefaultHeight;
    }
    window_ = std::make_unique<Window>(settings);
    Renderer::SetCurrent(&window_->drawing());
    hooks_ = &PresentationHooks::Install(world_, options_);
    hooks_->UseWindow(window_.get());
    ShowCollidersInTheOverlay();
  }

  // The physics joins the world with its first collider, maybe after the
  // loop starts: look it up each time the overlay is drawn.
  void ShowCollidersInTheOverlay() {
    World& world = world_;
    render_.AddDebugLine([&world] {
      auto* physics = world.GetSubsystem<PhysicsSystem>();
      return "colliders " + std::to_string(physics ? physics->colliderCount() : 0);
    });
    render_.AddDebugPass([&world](Renderer& r, const CameraView& view) {
      auto* physics = world.GetSubsystem<PhysicsSystem>();
      if (!physics) return;
      const Viewport& vp = r.viewport();
      physics->ForEachColliderShape([&](const std::vector<Vec2>& polygon) {
        for (size_t i = 0; i < polygon.size(); ++i) {
          Vec2 a = vp.DesignToWindow(view.WorldToDesign(polygon[i]));
          Vec2 b = vp.DesignToWindow(view.WorldToDesign(polygon[(i + 1) % polygon.size()]));
          r.Line(a, b, {0.3f, 1, 0.4f, 1});
        }
      });
    });
  }

#ifndef __EMSCRIPTEN__
  // --headless --screenshot: fixed frames of 1/60 s, so the picture repeats;
  // only the frame that is written is drawn.
  int RunHeadlessShot() {
    long long frames = std::max(1LL, HeadlessRunner::FramesFor(options_.screenshotAt));
    render_.SetSuspended(true);
    for (long long i = 0; i + 1 < frames && !Application::QuitRequested(); ++i)
      world_.Frame(HeadlessRunner::kFrameSeconds);
    render_.SetSuspended(false);
    window_->SyncViewport();
    world_.Frame(HeadlessRunner::kFrameSeconds);
    return WriteRequestedShot();
  }
#endif

  int RunWindowed() {
    FramePacer pacer(window_->vsync());
#ifdef __EMSCRIPTEN__
    // The browser paces the frames and says when the page is away.
    BrowserPage::Run(world_,
                     {[this, pacer]() mutable { Frame(pacer); }, [this](bool away) { away ? Suspend() : Resume(); }});
#else
    while (Frame(pacer)) {
    }
    return status_;
#endif
  }

  // One frame; false once the loop should end (with status_ set).
  bool Frame(FramePacer& pacer) {
    if (quit_ || Application::QuitRequested()) return false;
    double delta = pacer.NextDelta();
    PumpEvents();
    if (quit_) return false;
    KeepPausedWhileAway();
    window_->SyncViewport();
    world_.Frame(delta);
    AudioSystem::Instance().StartWaiting();
    runTime_ += delta;
    if (options_.seconds && runTime_ >= *options_.seconds) return false;
    if (!suspended_) {
      if (!options_.screenshot.empty() && runTime_ >= options_.screenshotAt) {
        status_ = WriteRequestedShot();
        return false;
      }
      if (userShot_) SaveUserShot();
      window_->Present();
#ifndef __EMSCRIPTEN__
      pacer.Wait();
    } else {
      SDL_WaitEventTimeout(nullptr, 100);  // nothing to show: do not spin
#endif
    }
    return true;
  }

  int WriteRequestedShot() {
    try {
      window_->SaveScreenshot(options_.screenshot);
    } catch (const std::exception& e) {
      std::cerr << AppIdentity::Get().programName << ": " << e.what() << std::endl;
      return 2;
    }
    return 0;
  }

  void SaveUserShot() {
    userShot_ = false;
    try {
      std::string file = Screenshot::NextUserFile();
      window_->SaveScreenshot(file);
      Log::Info("Screenshot saved to " + file);
    } catch (const std::exception& e) {
      Log::Error(std::string("Screenshot failed: ") + e.what());
    }
  }

  void PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      Handle(e);
      if (auto* input = world_.GetSubsystem<InputSystem>()) input->HandleEvent(e);
    }
  }

  void Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT: quit_ = true; break;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND: Suspend(); break;
      case SDL_APP_DIDENTERFOREGROUND: Resume(); break;
      case SDL_WINDOWEVENT: HandleWindow(e.window.event); break;
      case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_F11) window_->ToggleFullscreen();
#ifndef __EMSCRIPTEN__  // a page has no folder for screenshots
        else if (e.key.keysym.sym == SDLK_F12) userShot_ = true;
#endif
        else if (e.key.keysym.sym == SDLK_F3) render_.ToggleDebugOverlay();
        break;
      default: break;
    }
  }

  // Focus and minimising tell the game (which pauses its play); minimising
  // also suspends the loop.
  void HandleWindow(Uint8 event) {
    switch (event) {
      case SDL_WINDOWEVENT_FOCUS_LOST: world_.SetFocused(false); break;
      case SDL_WINDOWEVENT_FOCUS_GAINED: world_.SetFocused(true); break;
      case SDL_WINDOWEVENT_MINIMIZED: Suspend(); break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED: Resume(); break;
      default: break;
    }
  }

  // Away (minimised, in the background): game time stops, sound pauses and
  // nothing is drawn; on return the time scale it had comes back. The game
  // hears of it first, so a pause it opens is the time scale kept for the
  // return.
  void Suspend() {
    if (suspended_) return;
    world_.SetFocused(false);
    suspended_ = true;
    savedTimeScale_ = world_.clock().timeScale;
    world_.SetTimeScale(0);
    render_.SetSuspended(true);
    if (MixerOpen()) {
      Mix_Pause(-1);
      Mix_PauseMusic();
    }
  }

  void Resume() {
    if (!suspended_) return;
    suspended_ = false;
    world_.SetTimeScale(savedTimeScale_);
    world_.SetFocused(true);
    render_.SetSuspended(false);
    if (MixerOpen()) {
      Mix_Resume(-1);
      Mix_ResumeMusic();
    }
  }

  // Something running in real time may set the scale while the app is away;
  // keep the game still and remember the latest wish for the return.
  void KeepPausedWhileAway() {
    if (!suspended_ || world_.clock().timeScale == 0) return;
    savedTimeScale_ = world_.clock().timeScale;
    world_.SetTimeScale(0);
  }

  World& world_;
  const AppOptions& options_;
  RenderSystem& render_;
  std::unique_ptr<Window> window_;
  PresentationHooks* hooks_ = nullptr;
  bool quit_ = false;
  bool suspended_ = false;
  bool userShot_ = false;
  float savedTimeScale_ = 1;
  double runTime_ = 0;
  int status_ = 0;
};

}  // namespace

int RunWindowed(World& world, const AppOptions& options) {
#ifdef __EMSCRIPTEN__
  // The page's frames run after this returns to the browser: the loop lives on the heap.
  return (new WindowLoop(world, options))->Run();
#else
  return WindowLoop(world, options).Run();
#endif
}

}  // namespace engine
