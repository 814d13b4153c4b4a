/*
 * Turns finger events into a target point and moves the object towards it in Update. The events
 * only record the drag; a non-zero key or stick axis wins over it and rebases its start points, so
 * the hand-over makes no jump. Disabling drops the drag along with the subscription.
 */
#include "engine/input/TouchSteering.h"

#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Viewport.h"

namespace engine {

InputSystem* TouchSteering::input() const { return &InputSystem::Of(gameObject().world()); }

void TouchSteering::OnEnable() { input()->AddListener(*this); }

void TouchSteering::OnDisable() {
  input()->RemoveListener(*this);
  fingerId_ = -1;
  hasTarget_ = false;
}

void TouchSteering::OnFinger(const FingerEvent& e) {
  if (e.phase == FingerPhase::Began) {
    // The first finger holds the steering until it ends; one refused here never matches the id
    // check below, so its later moves are ignored too.
    if (fingerId_ >= 0 || e.overUI || !active) return;
    fingerId_ = e.id;
    fingerStart_ = fingerLast_ = e.position;
    objectStart_ = transform().position().xy();
    target_ = ClampToArea(objectStart_);
    hasTarget_ = true;
    return;
  }
  if (e.id != fingerId_) return;
  fingerLast_ = e.position;
  target_ = FingerTarget(e.position);
  if (e.phase == FingerPhase::Ended) fingerId_ = -1;  // the object still finishes its catch-up
}

// Design pixels run y down; the world runs y up.
Vec2 TouchSteering::FingerTarget(Vec2 fingerPosition) const {
  Vec2 d = (fingerPosition - fingerStart_) / Viewport::kPixelsPerUnit;
  return ClampToArea(objectStart_ + Vec2{d.x, -d.y});
}

Vec2 TouchSteering::ClampToArea(Vec2 p) const {
  // Sorting each pair of bounds keeps the range valid when areaMin and areaMax are swapped on an
  // axis.
  return {Clamp(p.x, std::min(areaMin.x, areaMax.x), std::max(areaMin.x, areaMax.x)),
          Clamp(p.y, std::min(areaMin.y, areaMax.y), std::max(areaMin.y, areaMax.y))};
}

void TouchSteering::Update() {
  if (!active) return;
  float dt = Time::deltaTime();
  Vec3 position = transform().position();
  Vec2 p = position.xy();
  Vec2 axis = input()->MoveAxis();
  if (axis.x != 0 || axis.y != 0) {
    p = MoveByKeys(p, axis, dt);
  } else if (hasTarget_) {
    p = CatchUp(p, dt);
  }
  // Clamped even without input, so an object put outside the area by other means is pulled back
  // in.
  p = ClampToArea(p);
  if (p.x != position.x || p.y != position.y) transform().SetPosition({p, position.z});
}

// Keys take over from the finger; a finger still down steers on from here.
Vec2 TouchSteering::MoveByKeys(Vec2 p, Vec2 axis, float dt) {
  p = ClampToArea(p + axis * (speed * dt));
  target_ = p;
  // With no finger down, the rest of an earlier catch-up is dropped, or the object would drift
  // back once the keys are let go.
  hasTarget_ = fingerId_ >= 0;
  objectStart_ = p;
  fingerStart_ = fingerLast_;
  return p;
}

Vec2 TouchSteering::CatchUp(Vec2 p, float dt) const {
  // The exponential makes the pace independent of frame length: at speed 5, a dt of 0.02 closes 1
  // - e^(-0.2), about 18% of the gap, and two such steps equal one of 0.04. A negative speed
  // counts as 0.
  float share = 1.0f - std::exp(-std::max(0.0f, speed) * kCatchUp * dt);
  Vec2 next = p + (target_ - p) * share;
  // A share of the gap always leaves a remainder, so the last bit is snapped.
  if ((target_ - next).length() < 1e-4f) next = target_;
  return next;
}

MOONBROOM_DESCRIBE(TouchSteering, Behaviour) {
  MOONBROOM_FIELD(speed);
  MOONBROOM_FIELD(areaMin);
  MOONBROOM_FIELD(areaMax);
  MOONBROOM_FIELD(active);
}

}  // namespace engine
