// An enemy's death effect shown again by the pool must start as a freshly
// cloned one does: at its new place, with a full burst and nothing left of
// its last showing; an effect with more than particles is cloned as before.
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/render/ParticleEmitter.h"
#include "game/play/enemies/DeathEffectPool.h"
#include "tests/game/PlaySceneFixture.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// Particles that outlive the effect, so any left from the last showing would count.
constexpr const char* kPuff = R"({"name": "Puff", "components": [{"type": "Lifetime", "seconds": 0.3}],
  "children": [{"name": "Sparks", "components": [{"type": "ParticleEmitter", "burstCount": 4, "duration": 0.01,
    "lifetime": 5, "speedMin": 0, "speedMax": 0, "maxParticles": 20}]}]})";
constexpr const char* kGlow = R"({"name": "Glow", "components": [{"type": "Lifetime", "seconds": 0.3}],
  "children": [{"name": "Picture", "components": [{"type": "SpriteRenderer"}]}]})";

class DeathEffectPoolTest : public gametest::PlaySceneFixture {
 protected:
  DeathEffectPoolTest() {
    assets.Write("templates/Puff.json", kPuff);
    assets.Write("templates/Glow.json", kGlow);
  }
  static int Particles(const GameObject& effect) {
    return effect.GetComponentInChildren<engine::ParticleEmitter>(true)->particleCount();
  }
  game::DeathEffectPool pool;
};

TEST_F(DeathEffectPoolTest, AShownAgainEffectStartsAsAFreshClone) {
  engine::Ref<GameObject> first;
  for (Vec3 at : {Vec3{2, 1, 0}, Vec3{-3, -2, 0}, Vec3{5, 4, 0}}) {
    SCOPED_TRACE(at.x);
    engine::Ref<GameObject> effect = pool.Take(world, "Puff", at);
    ASSERT_TRUE(effect);
    if (!first) first = effect;
    EXPECT_EQ(effect.get(), first.get()) << "the spent effect is the one shown again";
    EXPECT_EQ(effect->transform().position(), at);
    Frames(1);
    EXPECT_EQ(Particles(*effect), 4) << "one full burst, none left from before";
    RunFor(0.5);
    ASSERT_TRUE(effect) << "kept, not destroyed";
    EXPECT_FALSE(effect->activeSelf()) << "switched off once its time is up";
  }
  engine::Ref<GameObject> second = pool.Take(world, "Puff", {0, 0, 0});
  engine::Ref<GameObject> third = pool.Take(world, "Puff", {1, 0, 0});
  EXPECT_NE(second.get(), third.get()) << "two at once: the pool grows by one";
  pool.Release();
}

TEST_F(DeathEffectPoolTest, AnEffectWithMoreThanParticlesIsClonedAndDestroyedAsBefore) {
  engine::Ref<GameObject> a = pool.Take(world, "Glow", {1, 1, 0});
  RunFor(0.5);
  EXPECT_FALSE(a) << "destroyed after its lifetime";
  engine::Ref<GameObject> b = pool.Take(world, "Glow", {1, 1, 0});
  ASSERT_TRUE(b);
  EXPECT_EQ(b->transform().position(), (Vec3{1, 1, 0}));
  RunFor(0.5);
  EXPECT_FALSE(b);
  EXPECT_FALSE(pool.Take(world, "", {0, 0, 0}));
}

}  // namespace
