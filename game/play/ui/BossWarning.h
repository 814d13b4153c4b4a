// The warning sign that a boss is on its way: it blinks for a second as the
// boss is made off the right edge, before it flies into view.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class BossWarning : public engine::Behaviour {
  MOONBROOM_COMPONENT(BossWarning)
 public:
  engine::Ref<engine::GameObject> Sign;  // shown while the warning runs
  float Seconds = 1;
  float BlinkSeconds = 0.25f;  // on, then off, this long each

  static inline engine::Ref<BossWarning> instance;

  void Awake() override;
  void Update() override;
  // Starts the warning of the loaded play scene, if it has one.
  static void Raise();
  bool raised() const { return left_ > 0; }

 private:
  float left_ = 0;
};

}  // namespace game
