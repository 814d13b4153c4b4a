// Slides an interface element toward a target position, closing a fixed
// fraction of the gap each frame; when switched off it snaps back to where it
// started, so the next switch-on slides it in again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace game {

class Lerp : public engine::Behaviour {
  MOONBROOM_COMPONENT(Lerp)
 public:
  engine::Vec2 EndPosition;
  // State: the anchored position captured before the first frame.
  engine::Vec2 StartPos;
  float ReachInTime = 0;

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::RectTransform> rect_;
};

}  // namespace game
