// The flight of a wave enemy: its entry path to its formation place, then
// either a hover for good or the attack cycle (wait, dive at the witch,
// recover, fly back to the formation place, wait again).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/PathCurve.h"
#include "engine/tween/PathFacing.h"

namespace game {

class MyMovement : public engine::Behaviour {
  MOONBROOM_COMPONENT(MyMovement)
 public:
  float PathCompleteDuration = 5;
  bool IsPathLookAt = true;
  bool IsFarwordAttack = false;
  // World points of the entry path; the last one is the formation place.
  std::vector<engine::Vec3> MyMovementPath;
  engine::Ease easetypePath = engine::Ease::InOutSine;
  engine::Ease Easetypemove = engine::Ease::InOutSine;
  engine::PathMode pathmode = engine::PathMode::SideScroller2D;
  engine::PathType pathtype = engine::PathType::CatmullRom;

  // The witch, looked up once before the first frame (empty if she was not active then).
  engine::Ref<engine::GameObject> player;

  void Start() override;

  void Reached();
  void Attack();
  void BackToOriginal();
  void TowardsOriginal();
  void ReachedAtOriginal();

 private:
  void FlyEntryPath();
  void FindPlayer();
  void Hover(int loops);
  engine::Vec3 FormationPlace() const;
};

}  // namespace game
