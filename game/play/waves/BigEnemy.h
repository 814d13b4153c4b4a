// A boss: flies in to the last of its points, tours them in a loop if asked,
// stops for two seconds every time it releases a fire wave, and shows its
// remaining health on the slider among its children. Dying under the witch's
// fire ends the level; touching the witch ends her run.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Slider.h"
#include "game/play/waves/FireWavePool.h"

namespace engine {
class Collider2D;
}

namespace game {

class BigEnemy : public engine::Behaviour {
  MOONBROOM_COMPONENT(BigEnemy)
 public:
  engine::Ref<engine::GameObject> FirePoint;
  int KillMeAfterThisFire = 2;
  int CurrentFireHitted = 0;                      // state: damage taken so far
  bool isSmallBigEnemy = false;                   // a marker for the layout; nothing depends on it
  engine::Ref<engine::Slider> EnemyHealthSlider;  // state: the first slider among the children
  engine::Ease EaseTypePath = engine::Ease::Linear;
  float MoveTime = 1;
  float StayTimeWhenLoopCompleted = 5;
  bool IsInLoop = false;
  std::vector<engine::Vec3> WavePathPoints;
  std::vector<float> WavePathPointsWait;
  int current = 1;  // state: one-based number of the point of the current or next leg
  std::vector<std::string> FireWavesName;
  float WaitForNewFireWave = 5;

  void Awake() override;
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnDestroy() override;

  // The tour's steps by name: a leg has ended (the next one follows after
  // its wait, as the delayed call "MoveToNext"), and the leg to point
  // `current` starts now, the tour going on from there.
  void Completed();
  void MoveToNext();
  void InsFireWave();
  void Resume();

 private:
  struct Leg {
    engine::Vec3 to;
    float seconds;
    engine::Ease ease;
  };
  engine::Routine Tour(Leg first);
  void StartTour(Leg first);
  bool NextPoint(float& wait);
  engine::TweenHandle Fly(const Leg& leg);
  Leg LegToCurrent() const;
  bool CurrentIsAPoint() const;
  void TakeHit(engine::GameObject& projectile);
  void Die(engine::Vec3 at);
  void KillWitch(engine::GameObject& witch);
  void ReportSetupProblems() const;

  FireWavePool fireWaves_;
  engine::TweenHandle leg_;  // the leg flying now
};

}  // namespace game
