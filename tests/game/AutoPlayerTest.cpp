// The autoplay bot in a small field: a steerable witch, an enemy to line up
// with, shots and divers to dodge, a coin to take. Everything it does must
// come through its finger.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Loader.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/services/Application.h"
#include "game/play/AutoPlayer.h"
#include "tests/game/GameAssets.h"
#include "tests/game/GameFixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// The witch stands on the left with the same steering as in the play scene.
constexpr const char* kField = R"({"objects": [
  {"name": "Witch", "tag": "Player", "layer": 8, "position": [-6.5, 0, 0],
   "components": [{"type": "BoxCollider2D", "size": [1.2, 0.8]},
                  {"type": "TouchSteering", "speed": 5, "areaMin": [-9, -5.8], "areaMax": [9, 5.8]}]},
  {"name": "Bot", "components": [{"type": "AutoPlayer"}]}
]})";

constexpr const char* kFoe = R"({"name": "Foe", "tag": "Enemy", "layer": 9,
  "components": [{"type": "BoxCollider2D", "size": [1, 0.7]}]})";
constexpr const char* kShot = R"({"name": "Shot", "layer": 9,
  "components": [{"type": "CircleCollider2D", "radius": 0.2}, {"type": "FireEnemy", "speed": 3}]})";
constexpr const char* kCoin = R"({"name": "Coin", "tag": "PickUpCoin", "layer": 11,
  "components": [{"type": "CircleCollider2D", "radius": 0.3}]})";
constexpr const char* kSkulls = R"({"name": "PlayerDeathSkulls"})";
// A panel of the interface that covers the usual press point.
constexpr const char* kCoveredField = R"({"objects": [
  {"name": "Witch", "tag": "Player", "layer": 8, "position": [-6.5, 0, 0],
   "components": [{"type": "BoxCollider2D", "size": [1.2, 0.8]},
                  {"type": "TouchSteering", "speed": 5, "areaMin": [-9, -5.8], "areaMax": [9, 5.8]}]},
  {"name": "Bot", "components": [{"type": "AutoPlayer"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "components": [
      {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [600, 400]},
      {"type": "Image"}]}]}
]})";

// Her only launch point is tilted upwards, as the outer points of a fan are.
constexpr const char* kTiltedField = R"({"objects": [
  {"name": "Witch", "tag": "Player", "layer": 8, "position": [-6.5, 0, 0],
   "components": [{"type": "BoxCollider2D", "size": [1.2, 0.8]},
                  {"type": "TouchSteering", "speed": 5, "areaMin": [-9, -5.8], "areaMax": [9, 5.8]},
                  {"type": "PlayerController", "_1BulletPoint": "Witch/Point"}],
   "children": [{"name": "Point", "position": [0.3, 0.1, 0], "rotation": 6}]},
  {"name": "Bot", "components": [{"type": "AutoPlayer"}]}
]})";

// A fan of two shots, one tilted up and one down, under a low ceiling: an
// enemy just below the ceiling sits between the two lines when she is level
// with it, and only the upward shot from lower down can reach it. She starts
// at the ceiling, where an earlier enemy may have drawn her.
constexpr const char* kFanUnderCeilingField = R"({"objects": [
  {"name": "Witch", "tag": "Player", "layer": 8, "position": [-6.5, 4.1, 0],
   "components": [{"type": "BoxCollider2D", "size": [1.2, 0.8]},
                  {"type": "TouchSteering", "speed": 5, "areaMin": [-9, -4.8], "areaMax": [9, 4.1]},
                  {"type": "PlayerController", "_2BulletPoint": ["Witch/Up", "Witch/Down"]}],
   "children": [{"name": "Up", "position": [0.6, 0, 0], "rotation": 4},
                {"name": "Down", "position": [0.6, -0.2, 0], "rotation": -4}]},
  {"name": "Bot", "components": [{"type": "AutoPlayer"}, {"type": "FirePooling"}]}
]})";

class AutoPlayerTest : public gametest::GameFixture {
 protected:
  AutoPlayerTest() {
    assets_.Write("scenes/Field.json", kField);
    assets_.Write("scenes/CoveredField.json", kCoveredField);
    assets_.Write("scenes/TiltedField.json", kTiltedField);
    assets_.Write("scenes/FanUnderCeilingField.json", kFanUnderCeilingField);
    assets_.Write("templates/Foe.json", kFoe);
    assets_.Write("templates/Shot.json", kShot);
    assets_.Write("templates/Coin.json", kCoin);
    assets_.Write("templates/PlayerDeathSkulls.json", kSkulls);
    engine::Application::SetAutoplay(true);
  }
  ~AutoPlayerTest() override { engine::Application::SetAutoplay(false); }

  void Load(const char* scene = "Field") {
    engine::SceneManager::LoadSceneNow(world, scene);
    witch = world.FindPath("Witch");
  }
  GameObject* Spawn(const char* name, Vec2 at) { return engine::Instantiate(name, {at, 0}); }
  Vec2 WitchAt() const { return witch->transform().position().xy(); }
  const engine::FingerEvent* BotFinger() const {
    for (const auto& f : engine::Input::fingers())
      if (f.id == 7) return &f;
    return nullptr;
  }
  // Runs `frames` frames and returns the least room between the witch's body
  // (1.2 x 0.8) and `hazard`'s (half size `half`) along the better axis.
  float LeastRoom(GameObject* hazard, Vec2 half, int frames, Vec2 hazardStep = {}) {
    engine::Ref<GameObject> h = hazard;
    float least = 1e9f;
    for (int i = 0; i < frames; ++i) {
      if (h && (hazardStep.x != 0 || hazardStep.y != 0))
        h->transform().SetPosition({h->transform().position().xy() + hazardStep, 0});
      Frames(1);
      if (!h) break;
      Vec2 d = h->transform().position().xy() - WitchAt();
      least = std::min(least, std::max(std::abs(d.x) - (0.6f + half.x), std::abs(d.y) - (0.4f + half.y)));
    }
    return least;
  }

  gametest::GameAssets assets_;
  GameObject* witch = nullptr;
};

TEST_F(AutoPlayerTest, HoldsOneFingerOnThePlayAreaAndLinesUpWithTheNearestEnemy) {
  struct Case {
    Vec2 near, far;
  };
  for (const Case& c : {Case{{4, 3.5f}, {8, -3}}, Case{{3, -2}, {9, 4}}, Case{{5, 0.5f}, {11, 0.5f}}}) {
    Load();
    Spawn("Foe", c.near);
    Spawn("Foe", c.far);
    Frames(60);
    const engine::FingerEvent* finger = BotFinger();
    ASSERT_NE(finger, nullptr);
    EXPECT_NE(finger->phase, engine::FingerPhase::Ended);
    EXPECT_FALSE(finger->overUI);
    EXPECT_NEAR(WitchAt().y, c.near.y, 0.15f) << "enemy at " << c.near.x << "," << c.near.y;
    EXPECT_NEAR(WitchAt().x, -6.5f, 0.2f);
  }
}

TEST_F(AutoPlayerTest, AimsAlongHerShotLineNotJustLevel) {
  Load("TiltedField");
  Spawn("Foe", {8, 2});
  Frames(60);
  engine::Transform& point = world.FindPath("Witch/Point")->transform();
  float slope = std::tan(point.rotation() * engine::kDeg2Rad);
  float shotAtFoe = point.position().y + slope * (8 - point.position().x);
  EXPECT_NEAR(shotAtFoe, 2, 0.2f);
  EXPECT_LT(WitchAt().y, 1);  // level with the enemy, the tilted shot would pass over it
}

TEST_F(AutoPlayerTest, AnAimAboveHerReachIsAMissNotAPerfectShotFromTheCeiling) {
  Load("FanUnderCeilingField");
  Spawn("Foe", {8, 3.8f});
  Frames(120);
  engine::Transform& up = world.FindPath("Witch/Up")->transform();
  float slope = std::tan(up.rotation() * engine::kDeg2Rad);
  EXPECT_NEAR(up.position().y + slope * (8 - up.position().x), 3.8f, 0.3f);
  EXPECT_LT(WitchAt().y, 3.6f);  // at the ceiling the two shots pass on either side
}

TEST_F(AutoPlayerTest, DodgesWhatWouldKillHerAndComesBackToAim) {
  struct Case {
    const char* what;
    const char* name;
    Vec2 from, half, step;  // step: moved by the test each frame (0: it flies itself)
  };
  const Case cases[] = {
      {"a shot on her line", "Shot", {-2, 0}, {0.2f, 0.2f}, {}},
      {"a diver coming at her", "Foe", {2, 3}, {0.5f, 0.35f}, {-0.1f, -0.04f}},
  };
  for (const Case& c : cases) {
    Load();
    Spawn("Foe", {5, 0});
    Frames(60);
    ASSERT_NEAR(WitchAt().y, 0, 0.15f);
    GameObject* hazard = Spawn(c.name, c.from);
    EXPECT_GT(LeastRoom(hazard, c.half, 150, c.step), 0.1f) << c.what;
    EXPECT_TRUE(witch->activeSelf()) << c.what;
    if (engine::Ref<GameObject>(hazard)) engine::Destroy(*hazard);
    Frames(90);
    EXPECT_NEAR(WitchAt().y, 0, 0.15f) << c.what;
  }
}

TEST_F(AutoPlayerTest, TakesAPickUpThatComesNear) {
  Load();
  Spawn("Foe", {5, -1});
  Frames(30);
  GameObject* coin = Spawn("Coin", {-4.5f, 1.5f});
  float nearest = 1e9f;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    nearest = std::min(nearest, (coin->transform().position().xy() - WitchAt()).length());
  }
  EXPECT_LT(nearest, 0.4f);
}

TEST_F(AutoPlayerTest, LiftsTheFingerWhenSheIsGoneAndPressesAgainWhenSheIsBack) {
  Load();
  Spawn("Foe", {5, 2});
  Frames(30);
  witch->SetActive(false);
  Frames(2);
  ASSERT_NE(BotFinger(), nullptr);
  EXPECT_EQ(BotFinger()->phase, engine::FingerPhase::Ended);
  Frames(30);

  witch->transform().SetPosition({-5.4f, 0.3f, 0});
  witch->SetActive(true);
  Frames(2);
  ASSERT_NE(BotFinger(), nullptr);
  EXPECT_NE(BotFinger()->phase, engine::FingerPhase::Ended);
  Frames(60);
  EXPECT_NEAR(WitchAt().y, 2, 0.15f);  // the new press steers her again
}

TEST_F(AutoPlayerTest, PressesBesideTheInterfaceAndStillSteers) {
  Load("CoveredField");
  Spawn("Foe", {5, -2.5f});
  Frames(60);
  const engine::FingerEvent* finger = BotFinger();
  ASSERT_NE(finger, nullptr);
  EXPECT_FALSE(finger->overUI);
  EXPECT_NEAR(WitchAt().y, -2.5f, 0.15f);
}

TEST_F(AutoPlayerTest, WithoutAutoplayItNeverTouches) {
  engine::Application::SetAutoplay(false);
  Load();
  Spawn("Foe", {5, 2});
  Frames(60);
  EXPECT_EQ(BotFinger(), nullptr);
  EXPECT_NEAR(WitchAt().y, 0, 1e-4f);
}

}  // namespace
