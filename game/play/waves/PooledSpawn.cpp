/*
 * Switches a kept enemy off in place of destroying it, and later restores its recorded size and
 * part switches before waking it. Being inactive is itself the sign that the enemy can be sent
 * again; there is no separate free mark as on fire waves.
 */
#include "game/play/waves/PooledSpawn.h"

#include "engine/core/Describe.h"
#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void PooledSpawn::Remove(engine::GameObject& go) {
  if (IsKept(go)) go.SetActive(false);
  else engine::Destroy(go);
}

bool PooledSpawn::IsKept(const engine::GameObject& go) {
  const auto* kept = go.GetComponent<PooledSpawn>();
  // A keeper already due for destruction counts as gone, so the enemy is destroyed rather than
  // left switched off with nobody to reuse it.
  return kept && kept->Keeper && !kept->Keeper->isPendingDestroy();
}

void PooledSpawn::Remember() {
  scale_ = transform().localScale();
  parts_.clear();
  for (const auto& component : gameObject().components()) {
    // This component is left out of its own record, and the type check is what makes the cast
    // below valid.
    if (component.get() == this || !component->type().isA(engine::Behaviour::StaticType())) continue;
    auto* part = static_cast<engine::Behaviour*>(component.get());
    parts_.push_back({part, part->enabled()});
  }
}

// Inactive here, so every part wakes (Awake, OnEnable, Start) at its new
// place as a clone's parts wake where it is made.
void PooledSpawn::HandOut(engine::Vec3 position) {
  engine::Transform& body = transform();
  body.SetPosition(position);
  body.SetRotation(0);
  body.SetLocalScale(scale_);
  for (const Part& p : parts_)
    if (p.part) p.part->SetEnabled(p.enabled);
  // Drops the speed left from the last flight before any part wakes.
  if (auto* rb = GetComponent<engine::Rigidbody2D>()) rb->SetVelocity({0, 0});
  gameObject().world().Revive(gameObject());
  gameObject().SetActive(true);
}

MOONBROOM_DESCRIBE(PooledSpawn, engine::Behaviour) { MOONBROOM_FIELD(Keeper); }

}  // namespace game
