/*
 * Interpolates one channel of a transform, with Read and Write hiding which one, so that Startup
 * and Apply work on plain vectors. Startup fixes the start and the effective end that Apply later
 * uses.
 */
#include "engine/tween/TransformTween.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

Vec3 TransformTween::Read(const Transform& t) const {
  switch (channel_) {
    case Channel::Position: return t.position();
    case Channel::LocalPosition: return t.localPosition();
    case Channel::LocalScale: return t.localScale();
    case Channel::Rotation: return {0, 0, t.rotation()};
  }
  return {};
}

void TransformTween::Write(Transform& t, Vec3 value) const {
  switch (channel_) {
    case Channel::Position: t.SetPosition(value); break;
    case Channel::LocalPosition: t.SetLocalPosition(value); break;
    case Channel::LocalScale: t.SetLocalScale(value); break;
    case Channel::Rotation: t.SetRotation(value.z); break;
  }
}

bool TransformTween::Startup(GameObject& target) {
  start_ = Read(target.transform());
  to_ = end_;
  if (channel_ == Channel::Rotation) {
    // The remainder lies within -180..180: from 350 to 10 it is 20, so the turn runs on to 370
    // instead of back through 180.
    float turn = std::remainder(end_.z - start_.z, 360.0f);
    to_ = {0, 0, start_.z + turn};
  }
  return true;
}

void TransformTween::Apply(GameObject& target, float fraction) {
  Write(target.transform(), start_ + (to_ - start_) * fraction);
}

}  // namespace engine
