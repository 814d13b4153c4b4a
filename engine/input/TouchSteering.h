// Moves its object by a finger's drag: the object follows where the finger
// has gone since it went down (it does not jump under the finger), catching
// up at a rate set by `speed`, and stays inside the rectangle areaMin..areaMax
// (world units). The arrows, WASD and the gamepad stick move it at `speed`
// units a second. Fingers that went down on the UI do not steer.
#pragma once

#include "engine/core/Component.h"
#include "engine/input/FingerListener.h"

namespace engine {

class InputSystem;

class TouchSteering : public Behaviour, public FingerListener {
  MOONBROOM_COMPONENT(TouchSteering)
 public:
  // The share of the remaining gap closed each second is 1 - e^(-speed * kCatchUp):
  // at speed 5 the object is 90% of the way there after about 0.23 s, at 9 after 0.13 s.
  static constexpr float kCatchUp = 2.0f;

  float speed = 5;
  Vec2 areaMin{-9.6f, -6.4f};
  Vec2 areaMax{9.6f, 6.4f};
  bool active = true;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnFinger(const FingerEvent& event) override;

  bool steering() const { return fingerId_ >= 0; }
  Vec2 target() const { return target_; }

 private:
  InputSystem* input() const;
  Vec2 ClampToArea(Vec2 p) const;
  Vec2 FingerTarget(Vec2 fingerPosition) const;
  Vec2 MoveByKeys(Vec2 position, Vec2 axis, float dt);
  Vec2 CatchUp(Vec2 position, float dt) const;

  int fingerId_ = -1;
  Vec2 fingerStart_{}, fingerLast_{};  // design pixels
  Vec2 objectStart_{};                 // world units
  Vec2 target_{};
  bool hasTarget_ = false;
};

}  // namespace engine
