// A view that slides up into place and settles from a slightly smaller size
// each time it is shown, in real time. It only animates the look: the view is
// shown and usable from the first frame, as the menu's and the play scene's
// calls expect. With a hold it stays out of sight for a moment first, so what
// just happened behind it (the last enemy's or a boss's burst) is seen.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class PanelTransition : public engine::Behaviour {
  MOONBROOM_COMPONENT(PanelTransition)
 public:
  float Seconds = 0.2f;
  float Rise = 40;  // design pixels the view rises while it comes in
  float StartScale = 0.96f;
  float HoldSeconds = 0;  // real seconds out of sight before it comes in

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Place(float progress);
  void HideDuringHold();
  engine::Vec2 restPosition_{};
  bool hasRect_ = false;
};

}  // namespace game
