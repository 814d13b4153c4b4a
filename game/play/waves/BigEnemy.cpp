#include "game/play/waves/BigEnemy.h"

#include <string>

#include "engine/core/Describe.h"
#include "engine/core/Objects.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/WaitForTween.h"
#include "game/play/environment/CameraShake.h"
#include "game/play/player/Clones.h"
#include "game/play/player/FirePooling.h"
#include "game/play/player/HitFlash.h"
#include "game/play/player/HitReaction.h"
#include "game/play/player/PlaySounds.h"
#include "game/play/player/WitchDeath.h"
#include "game/play/ui/PlayUIManager.h"
#include "game/play/waves/WaveHandler.h"

namespace game {
namespace {

constexpr float kFlyInSeconds = 4;
constexpr float kFirstFireWaveSeconds = 5;
constexpr float kFireWavePauseSeconds = 2;

void StopWitchFiring() {
  if (FirePooling* pool = FirePooling::instance.get()) pool->CancelInvoke("Firing");
}

}  // namespace

void BigEnemy::Awake() {
  HitFlash::Prepare(gameObject());
  EnemyHealthSlider = gameObject().GetComponentInChildren<engine::Slider>(true);
  if (!EnemyHealthSlider) {
    engine::Log::Error("BigEnemy '" + gameObject().path() + "' has no health slider among its children");
    return;
  }
  EnemyHealthSlider->SetMaxValue(static_cast<float>(KillMeAfterThisFire));
  EnemyHealthSlider->SetValue(static_cast<float>(KillMeAfterThisFire));
}

// A boss set up without points stays where it was created; without fire
// waves it only flies; a missing wait counts as none.
void BigEnemy::ReportSetupProblems() const {
  auto problem = [this](const std::string& what) {
    engine::Log::Error("BigEnemy '" + gameObject().path() + "': " + what);
  };
  if (WavePathPoints.empty()) problem("no WavePathPoints");
  if (WavePathPointsWait.size() < WavePathPoints.size()) problem("fewer WavePathPointsWait than WavePathPoints");
  if (FireWavesName.empty()) problem("no FireWavesName");
  if (WaitForNewFireWave <= 0) problem("WaitForNewFireWave must be above 0; using 5 s");
}

void BigEnemy::Start() {
  ReportSetupProblems();
  if (!WavePathPoints.empty()) {
    current = static_cast<int>(WavePathPoints.size());
    StartTour({WavePathPoints.back(), kFlyInSeconds, engine::Ease::OutSine});
  }
  // A zero interval would fire every frame.
  float interval = WaitForNewFireWave > 0 ? WaitForNewFireWave : kFirstFireWaveSeconds;
  InvokeRepeating("InsFireWave", kFirstFireWaveSeconds, interval);
}

// The flight from its first leg on: at each point it waits, then flies to the
// next; without a loop it holds at the last point. The fly-in leaves
// `current` at the last point, so its arrival always takes the loop branch.
engine::Routine BigEnemy::Tour(Leg first) {
  co_await engine::WaitForTween{Fly(first)};
  float wait = 0;
  while (NextPoint(wait)) {
    co_await engine::WaitSinceTweenEnd{wait};
    co_await engine::WaitForTween{Fly(LegToCurrent())};
  }
}

void BigEnemy::StartTour(Leg first) {
  StopCoroutine("Tour");
  leg_.Kill();
  StartCoroutine(Tour(first), "Tour");
}

engine::TweenHandle BigEnemy::Fly(const Leg& leg) {
  leg_ = engine::Tweens::MoveTo(gameObject(), leg.to, leg.seconds).SetEase(leg.ease);
  return leg_;
}

// Steps `current` on to the point of the next leg and gives the wait before it.
bool BigEnemy::NextPoint(float& wait) {
  ++current;
  wait = StayTimeWhenLoopCompleted;
  if (current > static_cast<int>(WavePathPoints.size())) {
    if (!IsInLoop) return false;  // holds at the last point for the whole fight
    current = 1;
  } else if (current - 1 < static_cast<int>(WavePathPointsWait.size())) {
    wait = WavePathPointsWait[current - 1];
  } else {
    wait = 0;
  }
  return true;
}

bool BigEnemy::CurrentIsAPoint() const { return current >= 1 && current <= static_cast<int>(WavePathPoints.size()); }

BigEnemy::Leg BigEnemy::LegToCurrent() const { return {WavePathPoints[current - 1], MoveTime, EaseTypePath}; }

void BigEnemy::Completed() {
  float wait = 0;
  if (NextPoint(wait)) Invoke("MoveToNext", wait);
}

void BigEnemy::MoveToNext() {
  if (CurrentIsAPoint()) StartTour(LegToCurrent());
}

// The boss holds still while it lets a wave go; a leg that starts during the
// pause is not held.
void BigEnemy::InsFireWave() {
  engine::Tweens::Pause(gameObject());
  if (!FireWavesName.empty()) {
    const std::string& name = FireWavesName[engine::Random::RangeInt(0, static_cast<int>(FireWavesName.size()))];
    fireWaves_.Take(gameObject(), name, FirePoint ? FirePoint->transform().position() : transform().position());
  }
  Invoke("Resume", kFireWavePauseSeconds);
}

void BigEnemy::Resume() { engine::Tweens::Play(gameObject()); }

void BigEnemy::OnDestroy() { fireWaves_.Release(); }

void BigEnemy::OnTriggerEnter2D(engine::Collider2D& other) {
  if (gameObject().isPendingDestroy()) return;  // already dead this frame
  engine::GameObject& go = other.gameObject();
  if (go.CompareTag("Fire")) TakeHit(go);
  else if (go.CompareTag("Player")) KillWitch(go);
}

void BigEnemy::TakeHit(engine::GameObject& projectile) {
  int before = CurrentFireHitted;
  auto outcome =
      HitReaction::Take(gameObject(), projectile, CurrentFireHitted, KillMeAfterThisFire, HitReaction::Look::HitEffect);
  if (outcome == HitReaction::Outcome::Killed) Die(projectile.transform().position());
  else if (outcome == HitReaction::Outcome::Struck && EnemyHealthSlider)
    EnemyHealthSlider->SetValue(EnemyHealthSlider->value() - static_cast<float>(CurrentFireHitted - before));
}

void BigEnemy::Die(engine::Vec3 at) {
  if (EnemyHealthSlider) EnemyHealthSlider->SetValue(0);
  if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
  Clones::At("BigEnemyDeathSkull", at);
  PlaySounds::BossDeath();
  CameraShake::BossDown();
  StopWitchFiring();
  if (PlayUIManager* ui = PlayUIManager::instance.get()) ui->OnStageLevelComplete();
  engine::Destroy(gameObject());
}

// The boss lives on through the game over: a resumed fight meets it again.
// Its report finds no wave enemy on a boss level, and the wave handler's
// end of level has already run, so no second boss comes of it.
void BigEnemy::KillWitch(engine::GameObject& witch) {
  if (!WitchDeath::Kill(witch)) return;  // already down this step
  if (WaveHandler* waves = WaveHandler::instance.get()) waves->UpdateCurrentWaveStats();
}

MOONBROOM_DESCRIBE(BigEnemy, engine::Behaviour) {
  MOONBROOM_FIELD(FirePoint);
  MOONBROOM_FIELD(KillMeAfterThisFire);
  MOONBROOM_FIELD(CurrentFireHitted);
  MOONBROOM_FIELD(isSmallBigEnemy);
  MOONBROOM_FIELD(EnemyHealthSlider);
  type.enumField("EaseTypePath", &BigEnemy::EaseTypePath, engine::EaseNames());
  MOONBROOM_FIELD(MoveTime);
  MOONBROOM_FIELD(StayTimeWhenLoopCompleted);
  MOONBROOM_FIELD(IsInLoop);
  MOONBROOM_FIELD(WavePathPoints);
  MOONBROOM_FIELD(WavePathPointsWait);
  MOONBROOM_FIELD(current);
  type.assetList("FireWavesName", &BigEnemy::FireWavesName, "template");
  MOONBROOM_FIELD(WaitForNewFireWave);
  type.method("Completed", &BigEnemy::Completed);
  type.method("MoveToNext", &BigEnemy::MoveToNext);
  type.method("InsFireWave", &BigEnemy::InsFireWave);
  type.method("Resume", &BigEnemy::Resume);
}

}  // namespace game
