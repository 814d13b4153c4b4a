/*
 * Keeps a tween's clock: Advance adds time, counts the cycles that ended and returns the eased
 * fraction to apply. Callbacks, delay and target are left to the caller.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Tween::Reset(GameObject& go, float length, bool real) {
  target = &go;
  duration = length;
  delay = delayLeft = 0;
  ease = Ease::OutQuad;
  easeParameter = kEaseDefaultParameter;
  loops = 1;
  loopType = LoopType::Restart;
  realTime = real;
  onUpdate = onStepComplete = onComplete = nullptr;
  completeTarget.reset();
  completeMethod = nullptr;
  inUse = true;
  started = paused = killed = false;
  cycle = 0;
  cycleTime = 0;
}

float Tween::FractionOf(int cycleIndex, float time) const {
  float u = duration > 0 ? Clamp01(time / duration) : 1.0f;
  bool backwards = loopType == LoopType::Yoyo && cycleIndex % 2 == 1;
  // A yoyo's way back, a quarter in, evaluates the ease at 0.75.
  return backwards ? EvaluateEase(ease, 1 - u, easeParameter) : EvaluateEase(ease, u, easeParameter);
}

float Tween::FinalFraction() const { return FractionOf(infinite() ? 0 : std::max(1, loops) - 1, duration); }

TweenStep Tween::Advance(float delta) {
  TweenStep step;
  const int total = infinite() ? -1 : std::max(1, loops);
  cycleTime += delta;
  if (cycleTime >= duration) {
    // Whole cycles ended in this advance; the time beyond them carries over.
    double ended = duration > 0 ? std::floor(static_cast<double>(cycleTime) / duration) : 1.0;
    // Capped so that a tiny duration cannot overflow the int.
    int n = static_cast<int>(std::min(ended, 1e6));
    if (total > 0) n = std::min(n, total - cycle);
    cycle += n;
    if (total < 0) cycle %= 2;  // only the direction of an endless tween matters
    // With duration 1 and cycleTime 2.3, two cycles end and 0.3 carries over.
    cycleTime = std::max(0.0f, cycleTime - static_cast<float>(n) * duration);
    step.cyclesEnded = n;
    if (total > 0 && cycle >= total) {
      // Back onto the last cycle at its full time, so FractionOf sees the right yoyo direction and
      // yields the end value.
      cycle = total - 1;
      cycleTime = duration;
      step.finished = true;
    }
  }
  step.fraction = FractionOf(cycle, cycleTime);
  return step;
}

}  // namespace engine
