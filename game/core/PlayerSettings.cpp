/*
 * Turns stored yes/no keys into booleans and carries the outline setting over to shots already in
 * the world. SetShotOutlines must store before it updates them, because OutlineShot reads the
 * setting back from the store.
 */
#include "game/core/PlayerSettings.h"

#include <vector>

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/Prefs.h"
#include "game/core/StoredKeys.h"
#include "game/play/enemies/FireEnemy.h"
#include "game/play/waves/BigEnemyFireWave.h"

namespace game {
namespace {

// Any text other than kYes counts as off.
bool IsYes(const char* key) { return engine::Prefs::GetString(key) == keys::kYes; }
void Store(const char* key, bool on) { engine::Prefs::SetString(key, on ? keys::kYes : keys::kNo); }

}  // namespace

bool PlayerSettings::ReducedMotion() { return IsYes(keys::kReducedMotion); }
bool PlayerSettings::ShotOutlines() { return IsYes(keys::kShotOutlines); }
void PlayerSettings::SetReducedMotion(bool on) { Store(keys::kReducedMotion, on); }

void PlayerSettings::SetShotOutlines(bool on) {
  Store(keys::kShotOutlines, on);
  // Without a current world there are no shots to change, and storing the value is enough.
  if (engine::World* world = engine::World::Current()) OutlineAllShots(*world);
}

void PlayerSettings::OutlineShot(engine::GameObject& shot) {
  const float rim = ShotOutlines() ? kShotOutline : 0;
  if (auto* picture = shot.GetComponent<engine::SpriteRenderer>()) picture->outline = rim;
}

void PlayerSettings::OutlineAllShots(engine::World& world) {
  for (engine::Component* c : world.FindObjectsOfType(FireEnemy::StaticType())) OutlineShot(c->gameObject());
  for (engine::Component* c : world.FindObjectsOfType(BigEnemyFireWave::StaticType())) {
    // A wave keeps its shots in a list whose entries may be null, so those are skipped.
    for (const auto& shot : static_cast<BigEnemyFireWave*>(c)->MyFires)
      if (shot) OutlineShot(*shot);
  }
}

}  // namespace game
