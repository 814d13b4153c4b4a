// A menu view that slides up into place and settles from a slightly smaller
// size each time it is shown, in real time. It only animates the look: the
// view is shown and usable from the first frame, as the menu's calls expect.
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

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Place(float progress);
  engine::Vec2 restPosition_{};
  bool hasRect_ = false;
};

}  // namespace game
