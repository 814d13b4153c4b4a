#include "game/play/enemies/EnemyNew.h"

#include <algorithm>
#include <string>

#include "engine/core/Describe.h"
#include "engine/core/Objects.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/WorldText.h"
#include "engine/services/Random.h"
#include "engine/ui/Text.h"
#include "game/play/enemies/EnemyFirePooling.h"
#include "game/play/player/Clones.h"
#include "game/play/player/HitFlash.h"
#include "game/play/player/HitReaction.h"
#include "game/play/player/HitsPooling.h"
#include "game/play/player/PlaySounds.h"
#include "game/play/player/WitchDeath.h"
#include "game/play/ui/ComboCounter.h"
#include "game/play/ui/PlayUIManager.h"
#include "game/play/waves/WaveHandler.h"

namespace game {
namespace {

using engine::Random;
using engine::Vec3;

// A fire pick-up lies on its side, as its template is drawn for.
constexpr float kPickUpTurn = 90;
constexpr const char* kReport = "UpdateCurrentWaveStats";
constexpr engine::Vec2 kShakeReach{0.1f, 0.5f};

void SetBoxEnabled(const engine::GameObject& object, bool enabled) {
  if (auto* box = object.GetComponent<engine::BoxCollider2D>()) box->SetEnabled(enabled);
}

// The label is the first text of the clone: a world text, else an interface text.
void SetFirstText(engine::GameObject& clone, const std::string& text) {
  if (auto* label = clone.GetComponentInChildren<engine::WorldText>(true)) label->text = text;
  else if (auto* uiText = clone.GetComponentInChildren<engine::Text>(true)) uiText->SetText(text);
}

}  // namespace

void EnemyNew::Start() {
  HitFlash::Prepare(gameObject());
  KillParticleName = Random::Value() <= 0.5f ? "Hit2" : "Hit1";
  if (CanFire) StartCoroutine("EnemyFireCo");
}

engine::Routine EnemyNew::EnemyFireCo() {
  bool first = true;
  for (;;) {
    if (IsWaveReached) {
      float wait = Random::Range(FireRate - 2, FireRate + 5);
      co_await engine::WaitForSeconds{first ? std::max(wait, FirstShotAfter) : wait};
      first = false;
      EnemyFirePooling::Shoot(MyFireName, transform().position());
    } else {
      co_await engine::WaitForSeconds{1};
    }
    co_await engine::WaitForSeconds{static_cast<double>(Random::RangeInt(1, 3))};
  }
}

// Nothing in the game starts it; a hit stops it if it runs.
engine::Routine EnemyNew::Shake() { return HitReaction::Shake(transform(), kShakeReach); }

engine::Routine EnemyNew::doublefires() {
  lll = true;
  co_await engine::WaitForSeconds{5};
  Clones::At("FirePickUp", transform().position(), kPickUpTurn);
  lll = false;
}

void EnemyNew::OnTriggerEnter2D(engine::Collider2D& other) {
  if (gameObject().isPendingDestroy()) return;  // already dead in this step
  engine::GameObject& go = other.gameObject();
  if (go.CompareTag("Fire")) TakeHit(go);
  else if (go.CompareTag("Player")) TouchWitch(go);
}

// The projectile's collider goes off first, so it cannot strike a second enemy.
void EnemyNew::TakeHit(engine::GameObject& projectile) {
  if (projectile.activeInHierarchy()) SetBoxEnabled(projectile, false);
  auto outcome =
      HitReaction::Take(gameObject(), projectile, CurrentFireHitted, KillMeAfterThisFire, HitReaction::Look::HitEffect);
  if (outcome == HitReaction::Outcome::Spent) return;
  StopCoroutine("Shake");
  if (outcome == HitReaction::Outcome::Killed) Die();
}

void EnemyNew::Die() {
  Vec3 at = transform().position();
  SetBoxEnabled(gameObject(), false);
  HitsPooling::ShowDeathEffect(KillParticleName, at);
  PlaySounds::EnemyDeath();
  MyKillCoins = ComboCounter::PayKill(MyKillCoins);  // the label shows what the kill paid
  if (PlayUIManager* ui = PlayUIManager::instance.get()) ui->UpdateCoins(MyKillCoins);
  ShowCoinsLabel(at);
  Drop(at);
  ReportGone();
  engine::Destroy(gameObject());
}

void EnemyNew::ShowCoinsLabel(Vec3 at) {
  if (engine::GameObject* label = Clones::At("CoinsOnKill", at))
    SetFirstText(*label, std::to_string(MyKillCoins) + "x");
}

void EnemyNew::Drop(Vec3 at) {
  switch (generateOnKill) {
    case GenerateOnKill::PickUp: Clones::At("FirePickUp", at, kPickUpTurn); break;
    case GenerateOnKill::Coin: Clones::At("CoinPickUp", at); break;
    case GenerateOnKill::None: break;
  }
}

// Reported a second after it is gone, and a burst of reports collapses into
// one: the wave handler then finds the wave without it.
void EnemyNew::ReportGone() {
  WaveHandler* waves = WaveHandler::instance.get();
  if (!waves) return;
  if (waves->IsInvoking(kReport)) waves->CancelInvoke(kReport);
  waves->Invoke(kReport, kReportDelay);
}

// Touching the witch ends her run and this enemy, with no coins. It reports
// like a kill so that the wave is judged once it is really gone.
void EnemyNew::TouchWitch(engine::GameObject& witch) {
  WitchDeath::Kill(witch);
  ReportGone();
  engine::Destroy(gameObject());
}

MOONBROOM_DESCRIBE(EnemyNew, engine::Behaviour) {
  type.enumField("generateOnKill", &EnemyNew::generateOnKill,
                 {{"None", EnemyNew::GenerateOnKill::None},
                  {"Coin", EnemyNew::GenerateOnKill::Coin},
                  {"PickUp", EnemyNew::GenerateOnKill::PickUp}});
  MOONBROOM_FIELD(MyKillCoins);
  MOONBROOM_FIELD(CanFire);
  MOONBROOM_FIELD(FireRate);
  MOONBROOM_FIELD(FirstShotAfter);
  MOONBROOM_FIELD(IsWaveReached);
  type.asset("MyFireName", &EnemyNew::MyFireName, "template");
  MOONBROOM_FIELD(KillMeAfterThisFire);
  type.readOnly<std::string>("KillParticleName", &EnemyNew::killParticleName);
  type.readOnly<bool>("lll", &EnemyNew::pickUpDropPending);
  type.readOnly<int>("CurrentFireHitted", &EnemyNew::hitsTaken);
  type.routine("EnemyFireCo", &EnemyNew::EnemyFireCo);
  type.routine("Shake", &EnemyNew::Shake);
  type.routine("doublefires", &EnemyNew::doublefires);
}

}  // namespace game
