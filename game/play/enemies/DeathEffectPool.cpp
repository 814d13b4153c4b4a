/*
 * Hands out death effects, reusing an inactive one of the same template before making another.
 * Take falls back to a plain clone when the kind is not kept or no kept effect can be made. A
 * reused effect and a newly made one both pass through HandOut, so they start from the same state.
 */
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
    // The types are compared for identity, so even a class derived from one of these two makes the
    // whole effect unfit for keeping.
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
  // The lifetime must sit on the root itself, because Make uses it there without a null check; one
  // found only on a child is not enough.
  return effect.GetComponent<engine::Lifetime>() && OnlyParticles(effect);
}

}  // namespace

engine::GameObject* DeathEffectPool::Take(engine::World& world, std::string_view name, engine::Vec3 position) {
  if (name.empty()) return nullptr;
  KeptClones::Kind& kind = effects_.Named(name);
  if (!kind.kept) return engine::Instantiate(world, name, position);
  engine::GameObject* effect = FreeEffect(kind);
  if (!effect) effect = Make(world, kind);
  if (!effect) return engine::Instantiate(world, name, position);
  HandOut(*effect, position);
  return effect;
}

void DeathEffectPool::Release() {
  effects_.Release([](const engine::GameObject& effect) { return !effect.activeSelf(); });
}

engine::GameObject* DeathEffectPool::FreeEffect(const KeptClones::Kind& kind) {
  // A reference that has become null is passed over, and an active effect is still showing, so
  // neither is handed out.
  for (const auto& effect : kind.objects)
    if (effect && !effect->activeSelf()) return effect.get();
  return nullptr;
}

engine::GameObject* DeathEffectPool::Make(engine::World& world, KeptClones::Kind& kind) {
  engine::GameObject* effect = effects_.Make(world, kind, Keepable);
  // FreeEffect picks only inactive effects, so a kept one has to end switched off rather than
  // destroyed to be found again.
  if (effect) effect->GetComponent<engine::Lifetime>()->switchOff = true;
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
