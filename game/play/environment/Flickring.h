// Flickers a picture (an interface image or a sprite) between two colours in
// short bursts every few seconds, in real time so it runs on while paused.
// It flickers from its first activation until it is first deactivated (a tile
// sent round again stays steady). The bursts are timed in Update rather than
// by a sequence, so a tile that shows up mid-play allocates nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace game {

class Flickring : public engine::Behaviour {
  MOONBROOM_COMPONENT(Flickring)
 public:
  engine::Color RealColor;
  engine::Color FlickeringColor;
  bool IsImage = true;
  static constexpr int kFlashesABurst = 3;

  void Awake() override;
  void Update() override;
  void OnDisable() override { running_ = false; }
  void ChangeColor(engine::Color color);

 private:
  enum class Phase { Resting, Lit, Between };
  void Advance();

  engine::Ref<engine::Image> image_;
  engine::Ref<engine::SpriteRenderer> sprite_;
  bool running_ = false;
  Phase phase_ = Phase::Resting;
  int flashes_ = 0;
  double left_ = 0;  // real seconds until the next change
};

}  // namespace game
