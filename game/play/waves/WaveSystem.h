// The free-standing point mover: takes one object from point to point with a
// wait before each leg (looping if asked), flies a second along one path
// through all the points, and drifts a third by two fixed offsets.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/PathCurve.h"

namespace game {

class WaveSystem : public engine::Behaviour {
  MOONBROOM_COMPONENT(WaveSystem)
 public:
  engine::Ref<engine::GameObject> enemy;
  engine::Ref<engine::GameObject> enemy2;
  engine::Ref<engine::GameObject> enemy3;
  float Speed = 1;
  float StayTimeWhenLoopCompleted = 5;
  bool IsInLoop = false;
  std::vector<engine::Ref<engine::GameObject>> WavePathPoints;
  std::vector<float> WavePathPointsWait;
  // State: the points' positions captured before the first frame, and the
  // one-based number of the point that `enemy` is flying to.
  std::vector<engine::Vec3> abc;
  int current = 1;
  engine::Ease easytype = engine::Ease::Linear;
  engine::PathType pathtype = engine::PathType::Linear;

  void Start() override;
  // The point-to-point steps by name: a leg has ended (the next one follows
  // after its wait, as the delayed call "MoveToNext"), and the leg to point
  // `current` starts now, the tour going on from there.
  void Completed();
  void MoveToNext();

 private:
  bool PointsAreUsable() const;
  engine::Routine PointToPoint();
  bool NextPoint(float& wait);
  bool CanFlyToCurrent() const;
  void DriftThird();
  void FlyWholePath();
};

}  // namespace game
