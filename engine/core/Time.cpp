/*
 * Answers each query from the current world's clock, or from a default-constructed one when there
 * is no world, so a call needs no world to exist.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {
namespace {
const FrameClock& C() {
  static const FrameClock none;
  World* w = World::Current();
  return w ? w->clock() : none;
}
}  // namespace

// During a fixed step this is the step's length, so the same per-second formula works in
// FixedUpdate and Update.
float Time::deltaTime() { return static_cast<float>(C().inFixedStep ? C().fixedDeltaTime : C().deltaTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(C().unscaledDeltaTime); }
float Time::time() { return static_cast<float>(C().time); }
float Time::unscaledTime() { return static_cast<float>(C().unscaledTime); }
float Time::timeScale() { return C().timeScale; }
void Time::SetTimeScale(float scale) {
  if (World* w = World::Current()) w->SetTimeScale(scale);
}
float Time::fixedDeltaTime() { return static_cast<float>(C().fixedDeltaTime); }
unsigned long long Time::frameCount() { return C().frame; }

}  // namespace engine
