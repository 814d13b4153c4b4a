// Moves, scales or turns a transform from where it is at the tween's start to
// a fixed end value.
#pragma once

#include "engine/core/Math.h"
#include "engine/tween/TweenAction.h"

namespace engine {

class Transform;

class TransformTween final : public TweenAction {
 public:
  enum class Channel { Position, LocalPosition, LocalScale, Rotation };
  static constexpr TweenActionKind kKind = TweenActionKind::Transform;

  // For Rotation, end.z is the world z angle in degrees; the turn takes the
  // shorter way round.
  void Setup(Channel channel, Vec3 end) {
    channel_ = channel;
    end_ = end;
  }
  TweenActionKind kind() const override { return kKind; }
  bool Startup(GameObject& target) override;
  void Apply(GameObject& target, float fraction) override;

 private:
  Vec3 Read(const Transform& t) const;
  void Write(Transform& t, Vec3 value) const;

  Channel channel_ = Channel::Position;
  Vec3 start_{}, end_{}, to_{};
};

}  // namespace engine
