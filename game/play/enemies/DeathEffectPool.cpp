#include "game/play/enemies/DeathEffectPool.h"

#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "engine/render/Lifetime.h"
#include "engine/render/ParticleEmitter.h"

namespace game {
namespace {

bool OnlyParticles(const engine::GameObject& go) {
  for (const auto& component : go.components()) {
    const engine::TypeInfo& type = component->type();
    if (&type != &engine::Lifetime::StaticType() && &type != &engine::ParticleEmitter::StaticType()) return false;
  }
  for (engine::Transform* child : go.transform().children())
    if (!OnlyParticles(child->gameObject())) return false;
  return true;
}

// Walked by hand, so showing an effect again allocates nothing.
void ClearParticles(engine::GameObject& go) {
  for (const auto& component : go.components())
    if (&component->type() == &engine::ParticleEmitter::StaticType())
      static_cast<engine::ParticleEmitter*>(component.get())->Clear();
  for (engine::Transform* child : go.transform().children()) ClearParticles(child->gameObject());
}

bool Keepable(const engine::GameObject& effect) {
  return effect.GetComponent<engine::Lifetime>() && OnlyParticles(effect);
}

}  // namespace

engine::GameObject* DeathEffectPool::Take(engine::World& world, std::string_view name, engine::Vec3 position) {
  if (name.empty()) return nullptr;
  Kind& kind = KindNamed(name);
  if (!kind.kept) return world.Instantiate(name, position);
  engine::GameObject* effect = FreeEffect(kind);
  if (!effect) effect = Make(world, kind);
  if (!effect) return world.Instantiate(name, position);
  HandOut(*effect, position);
  return effect;
}

void DeathEffectPool::Release() {
  for (Kind& kind : kinds_)
    for (const auto& effect : kind.effects)
      if (effect && !effect->activeSelf()) engine::Destroy(*effect);
  kinds_.clear();
  if (hold_) engine::Destroy(*hold_);
}

DeathEffectPool::Kind& DeathEffectPool::KindNamed(std::string_view name) {
  for (Kind& kind : kinds_)
    if (kind.name == name) return kind;
  kinds_.push_back({std::string(name), {}});
  return kinds_.back();
}

engine::GameObject* DeathEffectPool::FreeEffect(const Kind& kind) const {
  for (const auto& effect : kind.effects)
    if (effect && !effect->activeSelf()) return effect.get();
  return nullptr;
}

// A template that cannot be built stops the program with its LoadError, as a
// clone of it always did.
engine::GameObject* DeathEffectPool::Make(engine::World& world, Kind& kind) {
  if (!hold_) {
    hold_ = &world.CreateObject("DeathEffectHold");
    hold_->SetActive(false);
  }
  engine::GameObject* effect = world.Instantiate(kind.name, hold_.get());
  if (!effect) return nullptr;
  if (!Keepable(*effect)) {
    world.DestroyImmediate(*effect);  // never woken: nothing of it ran
    kind.kept = false;
    return nullptr;
  }
  effect->SetActive(false);
  effect->transform().SetParent(nullptr);
  effect->GetComponent<engine::Lifetime>()->switchOff = true;
  kind.effects.push_back(effect);
  return effect;
}

// The effect is inactive here, so it wakes at its new place as a clone wakes
// where it is made, with none of its last showing's particles left.
void DeathEffectPool::HandOut(engine::GameObject& effect, engine::Vec3 position) {
  ClearParticles(effect);
  effect.transform().SetPosition(position);
  effect.transform().SetRotation(0);
  effect.world().Revive(effect);
  effect.SetActive(true);
}

}  // namespace game
