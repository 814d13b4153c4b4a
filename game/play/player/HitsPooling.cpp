/*
 * Shows sparks at impacts and effects at deaths, reusing objects where it can. Awake fills the
 * spark list with inactive clones; EnemyHitPToPooled takes the first inactive one, places it,
 * switches it on and schedules its AutoDisableHitP to hand it back. Death effects go through a
 * separate DeathEffectPool.
 */
#include "game/play/player/HitsPooling.h"

#include "engine/core/Describe.h"
#include "engine/services/Log.h"
#include "game/play/player/AutoDisableHitP.h"
#include "game/play/player/Clones.h"

namespace game {
namespace {

constexpr const char* kEffectTemplate = "EnemyHitP";
// Shown half a unit ahead of the impact, on the plane of play.
constexpr float kAheadOfImpact = 0.5f;

engine::GameObject* MakeEffect() {
  engine::GameObject* effect = Clones::Of(kEffectTemplate);
  if (effect && !effect->GetComponent<AutoDisableHitP>())
    engine::Log::Error("HitsPooling: the hit effect has no AutoDisableHitP and would never be handed back");
  return effect;
}

}  // namespace

void HitsPooling::Awake() {
  instance = this;
  HitsPoolingList.clear();
  for (int i = 0; i < amount; ++i) {
    engine::GameObject* effect = MakeEffect();
    if (!effect) return;
    effect->SetActive(false);
    tempObject = effect;
    HitsPoolingList.push_back(effect);
  }
}

void HitsPooling::OnDestroy() { deathEffects_.Release(); }

engine::GameObject* HitsPooling::ShowDeathEffect(std::string_view name, engine::Vec3 position) {
  HitsPooling* pool = instance.get();
  if (!pool) return Clones::At(name, position);
  return pool->deathEffects_.Take(pool->gameObject().world(), name, position);
}

void HitsPooling::EnemyHitPToPooled(const engine::Transform& projectile) {
  engine::GameObject* effect = GetEnemyHitPToPooled();
  // With no spark free the hit goes without one; its damage was already counted in
  // HitReaction::Take.
  if (!effect) return;
  engine::Vec3 at = projectile.position();
  effect->transform().SetPosition({at.x + kAheadOfImpact, at.y, 0});
  effect->SetActive(true);
  // The call is found by name, so the string must match the method name AutoDisableHitP registers.
  if (auto* autoDisable = effect->GetComponent<AutoDisableHitP>())
    autoDisable->Invoke("AutoDisableHitPFun", kShowSeconds);
}

engine::GameObject* HitsPooling::GetEnemyHitPToPooled() {
  for (const auto& effect : HitsPoolingList)
    if (effect && !effect->activeSelf()) return effect.get();
  // maxGrowAmount caps the total size of the list, so growth happens only while the list, initial
  // effects included, is shorter than it.
  if (!isPoolGrow || static_cast<int>(HitsPoolingList.size()) >= maxGrowAmount) return nullptr;
  engine::GameObject* grown = MakeEffect();
  if (!grown) return nullptr;
  tempObject = grown;
  HitsPoolingList.push_back(grown);
  return grown;
}

// Being inactive is all that marks an effect as free for GetEnemyHitPToPooled.
void HitsPooling::DestroyEnemyHitPToPooled(engine::GameObject& effect) { effect.SetActive(false); }

MOONBROOM_DESCRIBE(HitsPooling, engine::Behaviour) {
  MOONBROOM_FIELD(amount);
  MOONBROOM_FIELD(isPoolGrow);
  MOONBROOM_FIELD(maxGrowAmount);
  MOONBROOM_FIELD(HitsPoolingList);
  MOONBROOM_FIELD(tempObject);
  type.staticField("instance", &HitsPooling::instance);
}

}  // namespace game
