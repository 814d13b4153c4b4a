#include "game/play/environment/SkyDrift.h"

#include <cmath>

#include "engine/core/Math.h"

namespace game {

void SkyDrift::Left(engine::Transform& transform, float distance) {
  // The object's own x axis in world space: its rotation (and side-on turn),
  // carried through the parents; its scale is left out on purpose.
  float r = transform.localRotation() * engine::kDeg2Rad;
  engine::Vec3 e = transform.localEulerAngles();
  float mx = std::cos(e.y * engine::kDeg2Rad) < 0 ? -1.0f : 1.0f;
  float my = std::cos(e.x * engine::kDeg2Rad) < 0 ? -1.0f : 1.0f;
  engine::Vec2 axis{mx * std::cos(r), my * std::sin(r)};
  if (engine::Transform* parent = transform.parent()) axis = parent->localToWorld().applyVector(axis).normalized();
  engine::Vec3 p = transform.position();
  transform.SetPosition({p.x - axis.x * distance, p.y - axis.y * distance, p.z});
}

}  // namespace game
