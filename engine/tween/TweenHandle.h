// The game's grip on a tween: settings chain off it, and it can pause, resume
// or kill the tween. Once the tween has finished or was killed (or its World
// is gone) the handle is inert: every call does nothing and IsActive is false.
//
//   Tweens::MoveTo(go, {3, 1, 0}, 2).SetEase(Ease::OutBack).OnComplete(*this, "Arrived");
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/tween/Ease.h"

namespace engine {

class Component;
class Tween;
enum class LoopType;

class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(uint32_t system, uint32_t slot, uint32_t generation)
      : system_(system), slot_(slot), generation_(generation) {}

  // `parameter`: overshoot (back), amplitude (elastic) or flash count (flash).
  TweenHandle& SetEase(Ease ease, float parameter = kEaseDefaultParameter);
  // 0 plays once, -1 for ever.
  TweenHandle& SetLoops(int loops, LoopType type);
  TweenHandle& SetLoops(int loops);
  // Before the first cycle only; ignored once the tween has started.
  TweenHandle& SetDelay(float seconds);
  // Real time ignores the time scale; new tweens take Tweens' default.
  TweenHandle& SetRealTime(bool realTime = true);
  // Paths only: face the direction of travel, looking this far ahead along
  // the path's curve parameter (0..1 over the path).
  TweenHandle& SetLookAhead(float lookAhead);

  TweenHandle& OnUpdate(std::function<void()> call);
  TweenHandle& OnStepComplete(std::function<void()> call);
  // The completion call, after the last cycle (never for endless tweens).
  // Each OnComplete replaces the previous one.
  TweenHandle& OnComplete(std::function<void()> call);
  // Calls a described method without argument of `component`, if it is still alive then.
  TweenHandle& OnComplete(Component& component, std::string_view method);

  // With complete, the tween first jumps to its end and makes its completion call.
  void Kill(bool complete = false);
  void Pause();
  void Play();
  bool IsActive() const;
  bool IsPlaying() const;

 private:
  Tween* Get() const;

  uint32_t system_ = 0;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
