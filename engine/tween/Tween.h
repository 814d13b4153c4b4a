// One running tween: its settings, its clock through delay and loops, its
// callbacks and the action it drives. Owned and pooled by the TweenSystem;
// game code holds a TweenHandle instead.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenAction.h"

namespace engine {

class Component;
struct MethodInfo;

enum class LoopType {
  Restart,  // each cycle starts again from the start
  Yoyo,     // every second cycle plays back, on the time-reversed ease
};

// What one advance of a tween's clock produced.
struct TweenStep {
  float fraction = 0;     // eased progress to apply
  int cyclesEnded = 0;    // cycles that ended during this advance
  bool finished = false;  // the last cycle ended
};

class Tween {
 public:
  // Back to a fresh tween for a new target, keeping the pooled action.
  void Reset(GameObject& target, float duration, bool realTime);
  TweenStep Advance(float delta);
  // The fraction where the tween ends (a yoyo with an even count ends at its start).
  float FinalFraction() const;
  bool infinite() const { return loops < 0; }

  // Settings.
  Ref<GameObject> target;
  float duration = 0;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  float easeParameter = kEaseDefaultParameter;
  int loops = 1;  // -1 for ever
  LoopType loopType = LoopType::Restart;
  bool realTime = false;

  // Callbacks, in this order within an update.
  std::function<void()> onUpdate, onStepComplete, onComplete;
  Ref<Component> completeTarget;  // a by-name completion call
  const MethodInfo* completeMethod = nullptr;

  // State.
  uint32_t slot = 0;
  uint32_t generation = 1;
  bool inUse = false;
  bool started = false;
  bool paused = false;
  bool killed = false;
  float delayLeft = 0;
  int cycle = 0;
  float cycleTime = 0;
  std::unique_ptr<TweenAction> action;

 private:
  float FractionOf(int cycleIndex, float time) const;
};

}  // namespace engine
