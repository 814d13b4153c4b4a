/*
 * Carries out the driver's window-side commands by handing them to the UI, the input system and
 * the renderer, and turns the failures it expects into "error" answers. Presses go to the UI at
 * once, while fingers and keys are queued. Screenshots draw into the window set by UseWindow or,
 * without one, into an offscreen window owned here.
 */
#include "engine/app/PresentationHooks.h"

#include <exception>
#include <stdexcept>

#include "engine/app/AppOptions.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/UiSystem.h"

namespace engine {

PresentationHooks::PresentationHooks(World& world, int windowWidth, int windowHeight)
    : world_(world), width_(windowWidth), height_(windowHeight) {}

PresentationHooks::~PresentationHooks() = default;

PresentationHooks& PresentationHooks::Install(World& world, const AppOptions& options) {
  // One instance serves the world, so the options of a later call are ignored.
  if (auto* existing = world.GetSubsystem<PresentationHooks>()) return *existing;
  RenderSystem::Of(world);
  return world.AddSubsystem<PresentationHooks>(world, options.windowWidth, options.windowHeight);
}

// Taps go through the UI's own routing, so a press answers as a real finger would.
std::string PresentationHooks::Press(const std::string&, GameObject& target) {
  return UiSystem::Of(world_).Press(target);
}

// Fingers and keys join the next frame's input, as the window's events do.
std::string PresentationHooks::Finger(FingerPhase phase, int id, float x, float y) {
  if (id < 0) return "error finger ids start at 0";
  UiSystem::Of(world_);
  // Two enums share this name: the bare FingerPhase is the one inherited from DriverHooks, the
  // qualified one belongs to input.
  engine::FingerPhase p = phase == FingerPhase::Down   ? engine::FingerPhase::Began
                          : phase == FingerPhase::Move ? engine::FingerPhase::Moved
                                                       : engine::FingerPhase::Ended;
  InputSystem::Of(world_).QueueFinger(p, id, {x, y});
  return "ok";
}

std::string PresentationHooks::Key(bool down, const std::string& name) {
  try {
    InputSystem::Of(world_).QueueKey(down, name);
  } catch (const std::invalid_argument& e) {
    return std::string("error ") + e.what();
  }
  return "ok";
}

Window* PresentationHooks::ShotWindow() {
  // A window handed in wins even if an offscreen one was already made. The offscreen one is
  // created once and kept for later shots, and a width or height of zero or less takes the
  // default.
  if (window_) return window_;
  if (!ownWindow_) {
    Window::Settings settings;
    settings.width = width_ > 0 ? width_ : Window::kDefaultWidth;
    settings.height = height_ > 0 ? height_ : Window::kDefaultHeight;
    settings.offscreen = true;
    ownWindow_ = std::make_unique<Window>(settings);
  }
  return ownWindow_.get();
}

std::string PresentationHooks::Shot(const std::string& file) {
  if (file.empty()) return "error shot needs a file name";
  try {
    // Inside the try because making the window can fail too, for instance where no graphics are
    // available; the command then answers with the reason.
    Window* window = ShotWindow();
    window->SyncViewport();
    // Current only while drawing the shot: between shots a headless run has
    // no renderer, exactly as without them.
    Renderer* previous = Renderer::Current();
    Renderer::SetCurrent(&window->drawing());
    RenderSystem::Of(world_).DrawFrame(window->drawing());
    Renderer::SetCurrent(previous);
    window->SaveScreenshot(file);
  } catch (const std::exception& e) {
    return std::string("error ") + e.what();
  }
  return "ok";
}

}  // namespace engine
