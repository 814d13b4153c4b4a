// A boss's fire wave handed out again by its pool must fly exactly as a
// freshly cloned one: every part set up anew, and every shot back in place,
// the wall's gap included.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "engine/services/Random.h"
#include "game/play/waves/BigEnemyFireWaveOne.h"
#include "game/play/waves/FireWavePool.h"
#include "game/play/waves/PooledFireWave.h"
#include "game/play/waves/WaveHandler.h"
#include "tests/game/PlaySceneFixture.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// Fast shots in a small area, so a wave is spent within a second or two.
constexpr const char* kShotParts =
    R"({"type": "CircleCollider2D", "radius": 0.1}, {"type": "BigEnemyFireWaveOne", "MovingSpeed": 12},
       {"type": "LeaveAreaDestroyer", "MinX": -9, "MaxX": 12, "MaxAbsY": 10})";

std::string Shot(const std::string& name, float x, float y, float rotation, bool active = true) {
  return R"({"name": ")" + name + R"(", "layer": 9, "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
         R"(, 0], "rotation": )" + std::to_string(rotation) + R"(, "active": )" + (active ? "true" : "false") +
         R"(, "components": [)" + kShotParts + "]}";
}

// A wave of `shots` with the wave parts `parts` (JSON components after the wave itself).
std::string Wave(const std::string& name, const std::string& wave, const std::string& parts,
                 const std::vector<std::string>& shots) {
  std::string children, names;
  for (size_t i = 0; i < shots.size(); ++i) {
    children += (i ? ", " : "") + shots[i];
    names += std::string(i ? ", " : "") + "\"S" + std::to_string(i) + "\"";
  }
  return R"({"name": ")" + name + R"(", "layer": 9, "components": [{"type": "BigEnemyFireWave", "MyFires": [)" + names +
         "]" + wave + "}" + parts + R"(, {"type": "LeaveAreaDestroyer", "WhenEmpty": true}], "children": [)" +
         children + "]}";
}

std::vector<std::string> Column(int count, float spacing, float rotation, bool active = true) {
  std::vector<std::string> shots;
  for (int i = 0; i < count; ++i)
    shots.push_back(Shot("S" + std::to_string(i), 0, (i - (count - 1) / 2.0f) * spacing, rotation, active));
  return shots;
}

struct WaveKind {
  const char* name;
  std::string json;
};

std::vector<WaveKind> Kinds() {
  return {
      {"Burst", Wave("Burst", "", "", Column(5, 0.4f, 180))},
      {"Aimed", Wave("Aimed", "", R"(, {"type": "BigEnemyFireWaveAim"})", Column(5, 0.4f, 180))},
      {"OneByOneLead", Wave("OneByOneLead", R"(, "OnOneByOne": true, "OnInterval": 0.1)",
                            R"(, {"type": "BigEnemyFireWaveLead", "MaxLeadSeconds": 2})", Column(4, 0.3f, 180, false))},
      {"Curtain", Wave("Curtain", "",
                       R"(, {"type": "BigEnemyFireWaveCurtain", "Top": 7, "CentreX": -3, "SwayAmplitude": 0.8,
                             "SwayPeriod": 1, "SwayWaveLength": 2})",
                       Column(4, 0.5f, -90))},
      {"Wall",
       Wave("Wall", "", R"(, {"type": "BigEnemyFireWaveWall", "GapSize": 1.3, "GapLowest": -2, "GapHighest": 2})",
            Column(13, 0.5f, 180))},
  };
}

struct Sky {
  std::vector<Vec3> shots;  // the wave's shots in flight, in order of x then y
  bool operator==(const Sky&) const = default;
};

class FireWavePoolTest : public gametest::PlaySceneFixture {
 protected:
  FireWavePoolTest() {
    game::WaveHandler::instance.reset();
    for (const WaveKind& kind : Kinds()) assets.Write(std::string("templates/") + kind.name + ".json", kind.json);
    WritePlaceholders({"PlayerDeathSkulls"});
    witch = BuildWitchStandIn(kWitchAt);  // out of the area: no shot reaches her
    BuildInterface([&](GameObject&) {});
    BuildFiringPools();
    keeper = &world.CreateObject("Keeper");
  }
  ~FireWavePoolTest() override { game::WaveHandler::instance.reset(); }

  // The wave's shots in flight after `frames` frames, the witch in the same place each time.
  Sky FlyFor(const GameObject& wave, int frames) {
    Frames(frames);
    Sky sky;
    for (engine::Transform* t : wave.transform().children())
      if (t->gameObject().activeInHierarchy()) sky.shots.push_back(t->position());
    std::sort(sky.shots.begin(), sky.shots.end(), [](Vec3 a, Vec3 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return sky;
  }
  void SpendWave(const GameObject& wave) {
    for (int i = 0; i < 240 && wave.activeSelf(); ++i) Frames(1);
  }

  static constexpr Vec3 kFirePoint{4, -1, 0};
  static constexpr int kFrames = 20;
  static constexpr Vec3 kWitchAt{-20, -15, 0};
  GameObject* witch = nullptr;
  GameObject* keeper = nullptr;
};

TEST_F(FireWavePoolTest, AReusedWaveFiresAsAFreshCloneDoes) {
  for (const WaveKind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    engine::Random::Seed(11);
    GameObject* clone = engine::Instantiate(kind.name, kFirePoint);
    ASSERT_TRUE(clone);
    Sky fresh = FlyFor(*clone, kFrames);
    ASSERT_FALSE(fresh.shots.empty());
    engine::Destroy(*clone);

    game::FireWavePool pool;
    GameObject* first = nullptr;
    for (int round = 0; round < 3; ++round) {
      SCOPED_TRACE(round);
      witch->transform().SetPosition(kWitchAt);
      engine::Random::Seed(11);
      GameObject* wave = pool.Take(*keeper, kind.name, kFirePoint);
      ASSERT_TRUE(wave);
      if (!first) first = wave;
      EXPECT_EQ(wave, first) << "the spent wave is the one handed out again";
      Sky pooled = FlyFor(*wave, kFrames);
      ASSERT_EQ(pooled.shots.size(), fresh.shots.size());
      for (size_t i = 0; i < pooled.shots.size(); ++i) {
        EXPECT_NEAR(pooled.shots[i].x, fresh.shots[i].x, 1e-4f) << i;
        EXPECT_NEAR(pooled.shots[i].y, fresh.shots[i].y, 1e-4f) << i;
      }
      SpendWave(*wave);
      ASSERT_FALSE(wave->activeSelf()) << "back in the pool once every shot is spent";
      EXPECT_FALSE(wave->isPendingDestroy());
    }
    pool.Release();
    Frames(1);
  }
}

// A wave whose shots fly in groups (rings of their own under the wave) is
// cloned afresh each time, so every firing has all of its shots.
TEST_F(FireWavePoolTest, AWaveOfGroupsFiresAllItsShotsEveryTime) {
  auto group = [](const std::string& name, float y) {
    return R"({"name": ")" + name + R"(", "position": [0, )" + std::to_string(y) +
           R"(, 0], "components": [{"type": "LeaveAreaDestroyer", "WhenEmpty": true}], "children": [)" +
           Shot("A", 0, 0.3f, 180) + ", " + Shot("B", 0, -0.3f, 180) + "]}";
  };
  assets.Write("templates/Rings.json",
               R"({"name": "Rings", "layer": 9, "components": [{"type": "BigEnemyFireWave", "MyFires": ["S0", "S1"]},
                   {"type": "LeaveAreaDestroyer", "WhenEmpty": true}], "children": [)" +
                   group("S0", 1) + ", " + group("S1", -1) + "]}");
  game::FireWavePool pool;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    engine::Ref<GameObject> wave = pool.Take(*keeper, "Rings", kFirePoint);
    ASSERT_TRUE(wave);
    Frames(2);
    EXPECT_EQ(wave->GetComponentsInChildren<game::BigEnemyFireWaveOne>().size(), 4u);
    for (int i = 0; i < 240 && wave; ++i) Frames(1);
    EXPECT_FALSE(wave) << "spent and removed, as a clone is";
  }
  pool.Release();
}

// A wave that does not end itself could never come back: it is cloned afresh
// each time, and a wave whose keeper is gone is destroyed as before.
TEST_F(FireWavePoolTest, UnkeptWavesAndWavesOfAGoneBossAreDestroyedAsBefore) {
  assets.Write("templates/Endless.json",
               R"({"name": "Endless", "components": [{"type": "BigEnemyFireWave", "MyFires": ["S0"]}],
                   "children": [)" +
                   Shot("S0", 0, 0, 180) + "]}");
  game::FireWavePool pool;
  GameObject* a = pool.Take(*keeper, "Endless", kFirePoint);
  GameObject* b = pool.Take(*keeper, "Endless", kFirePoint);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_FALSE(a->GetComponent<game::PooledFireWave>());

  engine::Ref<GameObject> kept = pool.Take(*keeper, "Burst", kFirePoint);
  ASSERT_TRUE(kept);
  world.DestroyImmediate(*keeper);
  RunFor(2);
  EXPECT_FALSE(kept) << "with its boss gone a spent wave is destroyed";
}

}  // namespace
