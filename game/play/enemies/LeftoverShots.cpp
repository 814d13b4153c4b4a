/*
 * Finds the shots in play by component type, makes them untouchable at once and fades them with
 * one tween each. Every kind passes a callback for its own end: a FireEnemy goes through Leave,
 * the object of a BigEnemyFireWaveOne is destroyed. Alpha and colliders are set back before that
 * callback, because a pooled shot will be sent out again.
 */
#include "game/play/enemies/LeftoverShots.h"

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/play/enemies/FireEnemy.h"
#include "game/play/waves/BigEnemyFireWaveOne.h"

namespace game {
namespace {

void SetAlpha(engine::GameObject& shot, float alpha) {
  for (auto* sprite : shot.GetComponentsInChildren<engine::SpriteRenderer>(true)) sprite->color.a = alpha;
}

void SetTouching(engine::GameObject& shot, bool touching) {
  for (auto* collider : shot.GetComponentsInChildren<engine::Collider2D>(true)) collider->SetEnabled(touching);
}

// `gone` ends the shot its own way once it has faded.
void FadeOut(engine::GameObject& shot, float seconds, std::function<void(engine::GameObject&)> gone) {
  SetTouching(shot, false);
  // The tween outlives this call, so its callbacks hold a Ref and test it: the shot may be
  // destroyed before the fade ends.
  engine::Ref<engine::GameObject> self = &shot;
  engine::Tweens::Value(
      shot, 1, 0,
      [self](float a) {
        if (self) SetAlpha(*self, a);
      },
      seconds)
      .SetRealTime(true)
      .OnComplete([self, gone = std::move(gone)] {
        if (!self) return;
        SetAlpha(*self, 1);
        SetTouching(*self, true);
        gone(*self);
      });
}

std::vector<engine::GameObject*> ActiveShots(engine::World& world, const engine::TypeInfo& type) {
  std::vector<engine::GameObject*> shots;
  for (engine::Component* c : world.FindObjectsOfType(type))
    if (!c->gameObject().isPendingDestroy()) shots.push_back(&c->gameObject());
  return shots;
}

}  // namespace

void FadeOutLeftoverShots(engine::World& world, float seconds) {
  for (engine::GameObject* shot : ActiveShots(world, FireEnemy::StaticType()))
    FadeOut(*shot, seconds, [](engine::GameObject& s) {
      // A shot switched off during the fade has already left play, so it must not leave a second
      // time.
      if (auto* fire = s.GetComponent<FireEnemy>(); fire && s.activeSelf()) fire->Leave();
    });
  for (engine::GameObject* shot : ActiveShots(world, BigEnemyFireWaveOne::StaticType()))
    FadeOut(*shot, seconds, [](engine::GameObject& s) { engine::Destroy(s); });
}

}  // namespace game
