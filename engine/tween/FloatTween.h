// Tweens any float the caller can read and write: an alpha, a slider, one
// channel of a colour, or a 0..1 blend the setter maps onto anything.
#pragma once

#include <functional>

#include "engine/tween/TweenAction.h"

namespace engine {

class FloatTween final : public TweenAction {
 public:
  static constexpr TweenActionKind kKind = TweenActionKind::Float;
  using Getter = std::function<float()>;
  using Setter = std::function<void(float)>;

  // Without a getter the tween runs from `from`; with one, from the value
  // read at its start.
  void Setup(Getter getter, Setter setter, float from, float to);
  TweenActionKind kind() const override { return kKind; }
  bool Startup(GameObject& target) override;
  void Apply(GameObject& target, float fraction) override;
  void Recycle() override;

 private:
  Getter getter_;
  Setter setter_;
  float from_ = 0, to_ = 0, start_ = 0;
};

}  // namespace engine
