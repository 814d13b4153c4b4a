// A button that gives a little under the finger: it shrinks while pressed and
// springs back when let go. Only the look changes; the button's calls happen
// exactly when they would without it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

class PressFeedback : public engine::Behaviour {
  MOONBROOM_COMPONENT(PressFeedback)
 public:
  float PressedScale = 0.93f;
  float Seconds = 0.08f;

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::Button> button_;
  bool shownPressed_ = false;
};

}  // namespace game
