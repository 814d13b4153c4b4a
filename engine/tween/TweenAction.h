// What a tween does to its target: captures the start at the tween's first
// update, then writes the value for each eased fraction. One subclass per
// kind of tween; the tween system pools them by kind.
#pragma once

namespace engine {

class GameObject;

enum class TweenActionKind { Transform, MoveBy, Path, Shake, Text, Float, Count };

class TweenAction {
 public:
  virtual ~TweenAction() = default;
  virtual TweenActionKind kind() const = 0;
  // At the first update. False when the tween cannot run (it is then killed).
  virtual bool Startup(GameObject& target) = 0;
  // `fraction` is the eased progress: 0 at the start, 1 at the end, beyond
  // either for overshooting eases.
  virtual void Apply(GameObject& target, float fraction) = 0;
  // Drops what the creator handed in (callbacks) before the action is pooled.
  virtual void Recycle() {}
};

}  // namespace engine
