/*
 * Feeds a setter with a float blended from a start value, fixed in Startup, to a target.
 */
#include "engine/tween/FloatTween.h"

namespace engine {

void FloatTween::Setup(Getter getter, Setter setter, float from, float to) {
  getter_ = std::move(getter);
  setter_ = std::move(setter);
  from_ = from;
  to_ = to;
}

// Releases whatever the callbacks captured.
void FloatTween::Recycle() {
  getter_ = nullptr;
  setter_ = nullptr;
}

bool FloatTween::Startup(GameObject&) {
  start_ = getter_ ? getter_() : from_;
  return true;
}

// Fractions beyond 1 from overshooting curves pass the target.
void FloatTween::Apply(GameObject&, float fraction) { setter_(start_ + (to_ - start_) * fraction); }

}  // namespace engine
