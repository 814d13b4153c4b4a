// Flickers a picture (an interface image or a sprite) between two colours in
// short bursts every few seconds, in real time so it runs on while paused.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"

namespace game {

class Flickring : public engine::Behaviour {
  MOONBROOM_COMPONENT(Flickring)
 public:
  engine::Color RealColor;
  engine::Color FlickeringColor;
  bool IsImage = true;

  void Awake() override;
  void ChangeColor(engine::Color color);
  engine::Routine FlickerCo();

 private:
  engine::Ref<engine::Image> image_;
  engine::Ref<engine::SpriteRenderer> sprite_;
};

}  // namespace game
