// Turns a finger on the play area into firing and a lifted finger into slow
// motion. Fingers that go down or up over the interface are left alone.
#pragma once

#include "engine/core/Component.h"
#include "engine/input/FingerListener.h"

namespace game {

class TouchEvents : public engine::Behaviour, public engine::FingerListener {
  MOONBROOM_COMPONENT(TouchEvents)
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnFinger(const engine::FingerEvent& event) override;

 private:
  bool listening_ = false;
};

}  // namespace game
