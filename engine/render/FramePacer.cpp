#include "engine/render/FramePacer.h"

#include <SDL2/SDL.h>

#include "engine/services/Application.h"

namespace engine {

FramePacer::FramePacer(bool vsync) : vsync_(vsync), frequency_(SDL_GetPerformanceFrequency()) {}

double FramePacer::TargetSeconds() {
  int fps = Application::TargetFrameRate();
  return 1.0 / (fps > 0 ? fps : 60);
}

double FramePacer::NextDelta() {
  uint64_t now = SDL_GetPerformanceCounter();
  double delta = last_ == 0 ? TargetSeconds() : static_cast<double>(now - last_) / static_cast<double>(frequency_);
  last_ = now;
  frameStart_ = now;
  return delta;
}

void FramePacer::Wait() {
  double target = TargetSeconds();
  double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) / static_cast<double>(frequency_);
  // A display that paces the frames is trusted; one that claims vsync yet
  // lets frames through at twice the target (a very fast panel, a driver
  // that ignores it) gets the limiter as well.
  if (vsync_ && spent >= target / 2) return;
  double left = target - spent;
  // SDL_Delay sleeps in whole milliseconds and may overshoot: sleep the bulk, spin the rest.
  if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000));
  while (static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) / static_cast<double>(frequency_) < target) {
  }
}

}  // namespace engine
