// Turns a finger on the play area into firing and a lifted finger into slow
// motion. Fingers that go down over the interface are left alone, and so is a
// lift over it, unless that finger started the fire. The
// hold-fire key or button of the keyboard and gamepad does the same.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/input/FingerListener.h"

namespace game {

class TouchEvents : public engine::Behaviour, public engine::FingerListener {
  MOONBROOM_COMPONENT(TouchEvents)
 public:
  // Listens to the fingers only while enabled.
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // A finger going down or up; moves do nothing.
  void OnFinger(const engine::FingerEvent& event) override;

 private:
  void ReadFireControl();
  static bool InPlay();

  bool fireHeld_ = false;
  std::vector<int> firingFingers_;  // fingers that went down on the play area and are still down
};

}  // namespace game
