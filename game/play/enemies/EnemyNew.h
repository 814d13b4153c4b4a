// A wave enemy: counts the hits of the witch's fire, dies after its last hit
// with a death effect, coins, a floating coin label and an optional drop,
// reports that it is gone to the wave handler, fires at intervals once its
// wave is in place, and ends the witch's run when it touches her.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Collider2D;
}

namespace game {

class EnemyNew : public engine::Behaviour {
  MOONBROOM_COMPONENT(EnemyNew)
 public:
  enum class GenerateOnKill { None = 0, Coin = 1, PickUp = 2 };

  // A burst of kills is reported once, this long after the last of them.
  static constexpr float kReportDelay = 1;

  GenerateOnKill generateOnKill = GenerateOnKill::None;
  int MyKillCoins = 1;
  bool CanFire = false;
  float FireRate = 10;
  // Its first shot after its wave has arrived comes no sooner than this
  // (seconds of game time): a player gets a moment to read a new formation.
  float FirstShotAfter = 1;
  bool IsWaveReached = false;
  std::string MyFireName = "SimpleFireEnemy";
  int KillMeAfterThisFire = 2;

  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  engine::Routine EnemyFireCo();
  engine::Routine Shake();
  engine::Routine doublefires();

  int hitsTaken() const { return CurrentFireHitted; }
  const std::string& killParticleName() const { return KillParticleName; }
  bool pickUpDropPending() const { return lll; }

 private:
  void TakeHit(engine::GameObject& projectile);
  void Die();
  void ShowCoinsLabel(engine::Vec3 at);
  void Drop(engine::Vec3 at);
  void ReportGone();
  void TouchWitch(engine::GameObject& witch);

  std::string KillParticleName;
  bool lll = false;
  int CurrentFireHitted = 0;
};

}  // namespace game
