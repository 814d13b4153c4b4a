/*
 * Carries a kept fire wave through its rounds. Remember records it before its first waking, and
 * HandOut restores that record and wakes it. In flight, Remove passes finished shots to ShotDone,
 * which counts them in done_; once NoShotsLeft sees the count reach the number of shots, Remove on
 * the wave itself switches it off and marks it free. Waves without a live Keeper, and their shots,
 * are destroyed instead.
 */
#include "game/play/waves/PooledFireWave.h"

#include "engine/core/Describe.h"
#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "game/play/waves/BigEnemyFireWave.h"
#include "game/play/waves/BigEnemyFireWaveCurtain.h"
#include "game/play/waves/BigEnemyFireWaveLead.h"

namespace game {
namespace {

PooledFireWave* KeptWaveOf(const engine::GameObject& go) {
  auto* wave = go.GetComponent<PooledFireWave>();
  return wave && wave->Keeper ? wave : nullptr;
}

// Looks one level up and no further, so a shot must be a direct child of its wave to be counted.
PooledFireWave* KeptWaveAbove(const engine::GameObject& shot) {
  engine::Transform* parent = shot.transform().parent();
  return parent ? KeptWaveOf(parent->gameObject()) : nullptr;
}

}  // namespace

void PooledFireWave::Remove(engine::GameObject& go) {
  // The wave itself is tried before its parent, since the same call serves both waves and shots.
  if (PooledFireWave* wave = KeptWaveOf(go)) return wave->ReturnToKeeper();
  if (PooledFireWave* wave = KeptWaveAbove(go)) return wave->ShotDone(go);
  engine::Destroy(go);
}

bool PooledFireWave::NoShotsLeft(const engine::GameObject& wave) {
  // Shots switched off stay children, so childCount would never fall to 0. With three shots the
  // wave is empty when done_ is 3; a shot still waiting inactive is not done and holds the wave
  // open.
  if (PooledFireWave* kept = KeptWaveOf(wave)) return kept->done_ >= static_cast<int>(kept->shots_.size());
  return wave.transform().childCount() == 0;
}

void PooledFireWave::Remember() {
  engine::Transform& root = transform();
  euler_ = root.localEulerAngles();
  scale_ = root.localScale();
  shots_.clear();
  // The active flag is stored too, so that shots which start out waiting are put back waiting.
  for (engine::Transform* child : root.children())
    shots_.push_back({&child->gameObject(), child->localPosition(), child->localEulerAngles(), child->localScale(),
                      child->gameObject().activeSelf(), false});
  if (auto* fire = GetComponent<BigEnemyFireWave>()) start_.fires = fire->MyFires;
  if (auto* lead = GetComponent<BigEnemyFireWaveLead>()) {
    start_.leadVelocity = lead->WitchVelocity;
    start_.leadLastPosition = lead->LastWitchPosition;
    start_.leadHasSeen = lead->HasSeenWitch;
  }
  if (auto* curtain = GetComponent<BigEnemyFireWaveCurtain>()) start_.curtainElapsed = curtain->Elapsed;
}

// The wave is inactive here, so nothing of it runs until it is switched on,
// and it wakes at its new place as a clone wakes where it is made.
void PooledFireWave::HandOut(engine::Vec3 position) {
  engine::Transform& root = transform();
  for (Shot& shot : shots_) {
    if (!shot.go) continue;
    engine::Transform& t = shot.go->transform();
    t.SetLocalPosition(shot.localPosition);
    t.SetLocalEulerAngles(shot.localEuler);
    t.SetLocalScale(shot.localScale);
    shot.go->SetActive(shot.active);
    shot.done = false;
  }
  done_ = 0;
  RestoreParts();
  root.SetLocalEulerAngles(euler_);
  root.SetLocalScale(scale_);
  root.SetPosition(position);
  root.SetRotation(0);  // a clone made at a place is made unturned
  // Cleared before the wave wakes: while it is set, ReturnToKeeper does nothing, so a Remove
  // during waking would be lost.
  free_ = false;
  gameObject().world().Revive(gameObject());
  gameObject().SetActive(true);
}

void PooledFireWave::RestoreParts() {
  if (auto* fire = GetComponent<BigEnemyFireWave>()) {
    fire->MyFires = start_.fires;
    // The fire point is not remembered but emptied, so that none is carried over from the last
    // flight.
    fire->EnemyFirePoint = {};
  }
  if (auto* lead = GetComponent<BigEnemyFireWaveLead>()) {
    lead->WitchVelocity = start_.leadVelocity;
    lead->LastWitchPosition = start_.leadLastPosition;
    lead->HasSeenWitch = start_.leadHasSeen;
  }
  if (auto* curtain = GetComponent<BigEnemyFireWaveCurtain>()) curtain->Elapsed = start_.curtainElapsed;
}

// A shot may be reported twice in one step (the witch and the edge).
void PooledFireWave::ShotDone(engine::GameObject& shot) {
  for (Shot& kept : shots_) {
    if (kept.go.get() != &shot) continue;
    // Without this, a shot reported twice would raise done_ twice, and a wave of three could end
    // with one shot still flying.
    if (kept.done) return;
    // A separate flag is needed because an inactive shot may be one that has not flown yet.
    kept.done = true;
    ++done_;
    shot.SetActive(false);
    return;
  }
  engine::Destroy(shot);  // not one of the template's shots
}

void PooledFireWave::ReturnToKeeper() {
  if (free_) return;
  free_ = true;
  gameObject().SetActive(false);
}

MOONBROOM_DESCRIBE(PooledFireWave, engine::Behaviour) { MOONBROOM_FIELD(Keeper); }

}  // namespace game
