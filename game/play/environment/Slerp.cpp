#include "game/play/environment/Slerp.h"

#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/Time.h"

namespace game {

using engine::Vec3;

namespace {

float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Some unit vector at right angles to `v`, in the picture's plane when it can be.
Vec3 Perpendicular(Vec3 v) {
  Vec3 p{-v.y, v.x, 0};
  return p.length() > 1e-6f ? p.normalized() : Vec3{1, 0, 0};
}

}  // namespace

Vec3 Slerp::SlerpVectors(Vec3 from, Vec3 to, float t) {
  float la = from.length(), lb = to.length();
  if (la < 1e-6f || lb < 1e-6f) return engine::Lerp(from, to, t);
  Vec3 a = from / la, b = to / lb;
  float cosine = engine::Clamp(Dot(a, b), -1.0f, 1.0f);
  float angle = std::acos(cosine);
  float length = engine::Lerp(la, lb, t);
  if (angle < 1e-4f) return engine::Lerp(a, b, t).normalized() * length;
  Vec3 direction;
  float s = std::sin(angle);
  if (s < 1e-4f) {
    // Opposite directions: any half turn will do; turn through the plane.
    Vec3 p = Perpendicular(a);
    direction = a * std::cos(angle * t) + p * std::sin(angle * t);
  } else {
    direction = a * (std::sin((1 - t) * angle) / s) + b * (std::sin(t * angle) / s);
  }
  return direction * length;
}

void Slerp::Start() { startTime = engine::Time::time(); }

void Slerp::Update() {
  engine::GameObject* from = sunrise.get();
  engine::GameObject* to = sunset.get();
  if (!from || !to) return;
  Vec3 a = from->transform().position();
  Vec3 b = to->transform().position();
  // The arc's centre sits a unit below the midpoint, so the path bows upward.
  Vec3 centre = (a + b) * 0.5f - Vec3{0, 1, 0};
  float t = journeyTime > 0 ? engine::Clamp01((engine::Time::time() - startTime) / journeyTime) : 1.0f;
  transform().SetPosition(SlerpVectors(a - centre, b - centre, t) + centre);
}

MOONBROOM_DESCRIBE(Slerp, engine::Behaviour) {
  MOONBROOM_FIELD(sunrise);
  MOONBROOM_FIELD(sunset);
  MOONBROOM_FIELD(journeyTime);
  MOONBROOM_FIELD(startTime);
}

}  // namespace game
