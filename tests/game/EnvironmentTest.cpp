// The play scene's sky: the ring of background tiles, the clouds and birds
// that drift across it, and the small behaviours that bring pictures, widgets
// and the camera to life.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/Assets.h"
#include "engine/services/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/play/environment/Bird.h"
#include "game/play/environment/Cloud.h"
#include "game/play/environment/CloudsManager.h"
#include "game/play/environment/EnvManager.h"
#include "game/play/environment/FitRes.h"
#include "game/play/environment/Flickring.h"
#include "game/play/environment/FlyingBirdsManager.h"
#include "game/play/environment/Lerp.h"
#include "game/play/environment/LookAt.h"
#include "game/play/environment/PlayLaough.h"
#include "game/play/environment/Shake.h"
#include "game/play/environment/Slerp.h"
#include "game/play/environment/TileMovement.h"
#include "tests/game/GameAssets.h"
#include "tests/game/GameFixture.h"

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;
using namespace game;

namespace {

// The frame step the expectations are built on. Sky tiles drift one unit a second, so this is also
// the distance a tile covers in one frame.
constexpr double kFrame = 1.0 / 60;

class EnvironmentTest : public gametest::GameFixture {
 protected:
  // A fixed seed gives every run the same draws, so tests that collect random outcomes over many
  // rounds do not pass or fail by chance.
  EnvironmentTest() { engine::Random::Seed(7); }

  // Makes an object inactive so that fields can be set before its Awake.
  GameObject& Inactive(const std::string& name, GameObject* parent = nullptr) {
    GameObject& go = world.CreateObject(name, parent);
    go.SetActive(false);
    return go;
  }
  // Scaled game time: it stands still while the time scale is 0, so a test that freezes time has
  // to measure with unscaledTime.
  double Now() const { return world.clock().time; }
};

// ---------------------------------------------------------------- background

class SkyTest : public EnvironmentTest {
 protected:
  // An EnvManager with five inactive sets, each with tiles at the given x,
  // each tile with `variants` children "1".."n"; the current stage is `stage`.
  EnvManager& MakeSky(int stage, std::vector<float> xs, int variants = 3) {
    // The root stays inactive until everything below it is built, so neither the manager nor a
    // tile wakes up with half its fields set.
    GameObject& root = Inactive("Environment");
    auto* manager = root.AddComponent<EnvManager>();
    // Pointers to the manager's numbered fields let one loop fill all five sets; stage s sits at
    // index s - 1.
    Ref<GameObject>* sets[] = {&manager->Env1, &manager->Env2, &manager->Env3, &manager->Env4, &manager->Env5};
    std::vector<Ref<GameObject>>* tiles[] = {&manager->Env1TilesToPool, &manager->Env2TilesToPool,
                                             &manager->Env3TilesToPool, &manager->Env4TilesToPool,
                                             &manager->Env5TilesToPool};
    for (int s = 1; s <= 5; ++s) {
      GameObject& set = Inactive("Env" + std::to_string(s), &root);
      *sets[s - 1] = &set;
      for (size_t i = 0; i < xs.size(); ++i) {
        GameObject& tile = world.CreateObject("Tile" + std::to_string(i + 1), &set);
        tile.transform().SetLocalPosition({xs[i], 0, 0});
        // All variants start switched off, so whichever one is on later was chosen by the code
        // under test.
        for (int v = 1; v <= variants; ++v) Inactive(std::to_string(v), &tile);
        // The tile itself is active, but its set and root are not, so envmanager is in place
        // before TileMovement wakes.
        tile.AddComponent<TileMovement>()->envmanager = manager;
        tiles[s - 1]->push_back(&tile);
      }
    }
    // CurrentStage is static and outlives a test, so it is set here for each sky, before
    // activation lets the manager read it.
    GameManager::CurrentStage = stage;
    root.SetActive(true);
    return *manager;
  }
  // Counts the children's own flags, not their state in the hierarchy, so the answer does not
  // depend on whether the tile's set is on.
  static int ActiveVariants(GameObject& tile) {
    int on = 0;
    for (engine::Transform* child : tile.transform().children()) on += child->gameObject().activeSelf();
    return on;
  }
};

// The tile starts at 0 and passes -20 after 20 s. By then the third tile has drifted from 38.3 to
// about 18.3, and 19.15 to the right of that is about 37.45.
TEST_F(SkyTest, TheLeftmostTileMovesToTheRightEndJustAfterTwentySeconds) {
  EnvManager& sky = MakeSky(1, {0, 19.15f, 38.3f});
  const auto& row = sky.Env1TilesToPool;
  // Copies, not references into the list: recycling reorders the row, and these must keep meaning
  // the same tiles.
  Ref<GameObject> first = row[0], second = row[1], third = row[2];
  double jumpedAt = -1;
  // The first tile only drifts left from 0, so a positive x can only mean it was moved. The limit
  // of 21 s ends the loop if that does not happen.
  for (int i = 0; i < 60 * 21 && jumpedAt < 0; ++i) {
    Frames(1);
    if (first->transform().position().x > 0) jumpedAt = Now();
  }
  EXPECT_GT(jumpedAt, 20.0);
  EXPECT_LT(jumpedAt, 20.1);
  EXPECT_NEAR(first->transform().position().x, 37.45f, 0.05f);
  // Placed 19.15 past the third tile, which then drifted on for the rest of the frame.
  EXPECT_NEAR(first->transform().position().x - third->transform().position().x, 19.15f + kFrame, 1e-3f);
  EXPECT_FLOAT_EQ(first->transform().position().y, 0);
  // The list is kept in left-to-right order: the recycled tile goes from the front to the back,
  // ready for the next one to become first.
  EXPECT_EQ(sky.PooledTiles, (std::vector<Ref<GameObject>>{second, third, first}));
}

TEST_F(SkyTest, OnlyTheFirstTileOfTheRowIsEverMoved) {
  EnvManager& sky = MakeSky(1, {0, 19.15f, 38.3f});
  Frames(1);
  // Copied before the second frame, because the recycling in that frame changes which tile each
  // index holds.
  Ref<GameObject> first = sky.PooledTiles[0], second = sky.PooledTiles[1], third = sky.PooledTiles[2];
  // The middle tile is the one that finds itself past the edge; the list's first still goes.
  second->transform().SetPosition({-25, 0, 0});
  Frames(1);
  // The middle tile was not repositioned; it just drifted one more frame, from -25 to about
  // -25.017.
  EXPECT_LT(second->transform().position().x, -25);
  EXPECT_NEAR(first->transform().position().x, third->transform().position().x + 19.15f + kFrame, 1e-3f);
  EXPECT_EQ(sky.PooledTiles[2], first);
}

// With one variant, the lone child must stay on through every recycle. With three, 40 rounds are
// enough for each to turn up at least once with the fixed seed.
TEST_F(SkyTest, ARecycledTileShowsExactlyOneVariantAndALoneChildAlways) {
  struct Case {
    int variants;
    size_t expectedDistinct;
  } cases[] = {{1, 1}, {3, 3}};
  for (const auto& c : cases) {
    EnvManager& sky = MakeSky(2, {0, 19.15f}, c.variants);
    Frames(1);
    GameObject& tile = *sky.PooledTiles[0];
    std::set<std::string> shown;
    for (int i = 0; i < 40; ++i) {
      // Checked before the recycle below, so the first round covers the variant shown from the
      // start.
      ASSERT_EQ(ActiveVariants(tile), 1) << c.variants << " variants, recycle " << i;
      for (engine::Transform* child : tile.transform().children())
        if (child->gameObject().activeSelf()) shown.insert(child->gameObject().name);
      // Called directly, which spares the test about 20 s of simulated drifting for each recycle.
      tile.GetComponent<TileMovement>()->OnVariantOffOther();
    }
    EXPECT_EQ(shown.size(), c.expectedDistinct);
    EXPECT_TRUE(shown.count("1"));
    // The sky is removed at once so that the next case does not run beside it.
    engine::DestroyImmediate(sky.gameObject());
  }
}

// Stages 1 to 5 each switch on their own set and fill the row with its three tiles. For 0, 6 and
// -1 no set is on and the row stays empty.
TEST_F(SkyTest, TheCurrentStageChoosesTheSetAndOtherNumbersLeaveTheSkyEmpty) {
  for (int stage : {0, 1, 3, 5, 6, -1}) {
    EnvManager& sky = MakeSky(stage, {0, 19.15f, 38.3f});
    Frames(2);
    const bool known = stage >= 1 && stage <= 5;
    EXPECT_EQ(sky.PooledTiles.size(), known ? 3u : 0u) << "stage " << stage;
    for (int s = 1; s <= 5; ++s) {
      engine::Transform* set = sky.transform().Find("Env" + std::to_string(s));
      EXPECT_EQ(set->gameObject().activeSelf(), s == stage) << "stage " << stage << ", set " << s;
    }
    if (known) {
      // Tiles have the same names in every set, so the parent's name is what tells which set the
      // row was taken from.
      EXPECT_EQ(sky.PooledTiles[0]->transform().parent()->gameObject().name, "Env" + std::to_string(stage));
    }
    sky.RearrangeTiles();  // harmless on an empty row
    engine::DestroyImmediate(sky.gameObject());
  }
}

TEST_F(SkyTest, TilesFreezeWhileTimeStandsStill) {
  EnvManager& sky = MakeSky(1, {0, 19.15f, 38.3f});
  Frames(1);
  world.SetTimeScale(0);
  // One frame passes before x is read, so the comparison covers only frames that ran wholly at
  // time scale 0. At normal speed the 60 frames that follow would move the tile by one unit.
  Frames(1);
  float x = sky.PooledTiles[0]->transform().position().x;
  Frames(60);
  EXPECT_FLOAT_EQ(sky.PooledTiles[0]->transform().position().x, x);
}

// ---------------------------------------------------------------- clouds and birds

class DriftersTest : public EnvironmentTest {
 protected:
  // Small stand-alone templates with telling values: the cloud's x scale of 2 makes mirroring
  // visible as -2, the bird's z scale of 3 shows whether z is kept, and the position (1, 1) is
  // nowhere near a spawn place.
  DriftersTest() {
    assets.Write("templates/Cloud.json",
                 R"({"name": "Cloud", "position": [1, 1, 0], "scale": [2, 1, 1], "components": [{"type": "Cloud"}]})");
    assets.Write("templates/Bird.json",
                 R"({"name": "Bird", "position": [1, 1, 0], "scale": [1, 1, 3], "components": [{"type": "Bird"}]})");
  }
  // Puts one cloud or bird at a chosen place as if it were part of the scene. The flag and
  // position are set while the object is inactive, and RunStarts then completes the set-up without
  // advancing time, so callers can compare exact positions.
  template <class T>
  T* Placed(Vec3 at, bool starting) {
    GameObject& go = Inactive("Placed");
    go.transform().SetPosition(at);
    auto* c = go.AddComponent<T>();
    // Each flag exists on one of the two types only, so the choice has to be made at compile time;
    // a plain if would not compile for either type.
    if constexpr (std::is_same_v<T, Cloud>) c->isstartingcloud = starting;
    else c->isstartingbird = starting;
    go.SetActive(true);
    world.RunStarts();
    return c;
  }
  gametest::GameAssets assets;
};

// Collects every value drawn over 200 spawns and compares whole sets, so a value outside the range
// and a value that never comes up both fail.
TEST_F(DriftersTest, SpawnedCloudsAndBirdsStartOffTheRightEdgeAtTheirSpeeds) {
  auto& spawners = world.CreateObject("Spawners");
  auto* clouds = spawners.AddComponent<CloudsManager>();
  auto* birds = spawners.AddComponent<FlyingBirdsManager>();
  std::set<float> cloudX, cloudY, cloudSpeed, birdX, birdY, birdSpeed;
  std::set<bool> mirrored;
  for (int i = 0; i < 200; ++i) {
    clouds->InsClouds();
    birds->InsBird();
  }
  // Runs the pending starts without a frame. No drift has happened yet, so the positions are still
  // whole numbers and can be compared exactly.
  world.RunStarts();
  for (auto* c : world.FindObjectsOfType(Cloud::StaticType())) {
    auto* cloud = static_cast<Cloud*>(c);
    Vec3 p = cloud->transform().position();
    cloudX.insert(p.x), cloudY.insert(p.y), cloudSpeed.insert(cloud->Speed);
    EXPECT_FLOAT_EQ(p.z, 0);
    // The sign carries the mirroring, and the size must stay the template's 2.
    EXPECT_FLOAT_EQ(std::fabs(cloud->transform().localScale().x), 2);
    mirrored.insert(cloud->transform().localScale().x < 0);
  }
  for (auto* c : world.FindObjectsOfType(Bird::StaticType())) {
    auto* bird = static_cast<Bird*>(c);
    Vec3 p = bird->transform().position();
    Vec3 s = bird->transform().localScale();
    birdX.insert(p.x), birdY.insert(p.y), birdSpeed.insert(bird->Speed);
    // A bird's size is drawn between 0.2 and 0.4 and used for both x and y, while z keeps the
    // template's 3.
    EXPECT_GE(s.x, 0.2f);
    EXPECT_LE(s.x, 0.4f);
    EXPECT_FLOAT_EQ(s.y, s.x);
    EXPECT_FLOAT_EQ(s.z, 3);
  }
  EXPECT_EQ(cloudX, (std::set<float>{14, 15, 16}));
  EXPECT_EQ(cloudY, (std::set<float>{3, 4, 5}));
  EXPECT_EQ(cloudSpeed, (std::set<float>{1, 2}));
  EXPECT_EQ(mirrored, (std::set<bool>{false, true}));
  EXPECT_EQ(birdX, (std::set<float>{14, 15, 16}));
  EXPECT_EQ(birdY, (std::set<float>{1, 2, 3, 4, 5}));
  EXPECT_EQ(birdSpeed, (std::set<float>{4, 5}));
}

// Clouds come at 0.1, 7.1 and 14.1 s, birds at 0.1 and 5.1 s, and the checks sit just before and
// after those moments. The quickest bird needs 34 / 5 = 6.8 s from x = 14 to -20, so bird counts
// are trusted up to 6.5 s. The quickest cloud needs 17 s, so none has left by 14.2 s.
TEST_F(DriftersTest, SpawnersStartAfterATenthOfASecondThenKeepTheirInterval) {
  world.CreateObject("Clouds").AddComponent<CloudsManager>();
  world.CreateObject("Birds").AddComponent<FlyingBirdsManager>();
  // -1: not checked (a fast bird from the first call may already have flown past the edge).
  struct Check {
    double at;
    int clouds, birds;
  } checks[] = {{0.05, 0, 0}, {0.2, 1, 1},  {5.0, 1, 1},  {5.2, 1, 2},
                {6.5, 1, 2},  {7.0, 1, -1}, {7.2, 2, -1}, {14.2, 3, -1}};
  for (const auto& c : checks) {
    while (Now() < c.at) Frames(1);
    EXPECT_EQ(world.CountActiveOfType(Cloud::StaticType()), c.clouds) << "at " << c.at;
    if (c.birds >= 0) {
      EXPECT_EQ(world.CountActiveOfType(Bird::StaticType()), c.birds) << "at " << c.at;
    }
  }
}

// The starting flag keeps the given position and, for clouds, fixes the speed at 1. Facing, bird
// size and bird speed are still drawn, which is why 40 rounds are made.
TEST_F(DriftersTest, PlacedCloudsAndBirdsKeepTheirPlace) {
  std::set<bool> cloudMirrored;
  std::set<float> birdSpeed;
  for (int i = 0; i < 40; ++i) {
    Cloud* cloud = Placed<Cloud>({-3, 2, 0}, true);
    EXPECT_EQ(cloud->transform().position(), (Vec3{-3, 2, 0}));
    EXPECT_FLOAT_EQ(cloud->Speed, 1);
    cloudMirrored.insert(cloud->transform().localScale().x < 0);
    Bird* bird = Placed<Bird>({4, -1, 0}, true);
    EXPECT_EQ(bird->transform().position(), (Vec3{4, -1, 0}));
    birdSpeed.insert(bird->Speed);
    EXPECT_GE(bird->transform().localScale().x, 0.2f);
    EXPECT_LE(bird->transform().localScale().x, 0.4f);
  }
  EXPECT_EQ(cloudMirrored, (std::set<bool>{false, true}));  // placed clouds may still face either way
  EXPECT_EQ(birdSpeed, (std::set<float>{4, 5}));
}

// The edge lies at x = -20. The cloud covers 16 + 20 = 36 units at speed 1, so it goes just after
// 36 s. The bird covers 20.5 units, which takes 5.125 s at speed 4 or 4.1 s at speed 5.
TEST_F(DriftersTest, CloudsAndBirdsAreGoneOncePastTheLeftEdge) {
  Cloud* cloud = Placed<Cloud>({16, 4, 0}, true);
  Bird* bird = Placed<Bird>({0.5f, 2, 0}, true);
  // Taken while both objects exist. A Ref turns false once its object is destroyed, whereas the
  // raw cloud and bird pointers must not be used after that.
  Ref<GameObject> cloudObject = &cloud->gameObject(), birdObject = &bird->gameObject();
  const double birdDue = 20.5 / bird->Speed;
  double birdGone = -1, cloudGone = -1;
  // The cloud goes long after the bird, so waiting for the cloud covers both; 40 s is the limit if
  // it stays.
  while (Now() < 40 && cloudGone < 0) {
    Frames(1);
    if (!birdObject && birdGone < 0) birdGone = Now();
    if (!cloudObject) cloudGone = Now();
  }
  EXPECT_GT(cloudGone, 36.0);
  EXPECT_LT(cloudGone, 36.1);
  EXPECT_GT(birdGone, birdDue);
  EXPECT_LT(birdGone, birdDue + 0.1);
}

// What a spawner sent is put away past the left edge and sent again, off the
// right edge with a fresh place and its template's size, instead of a new one.
TEST_F(DriftersTest, SpawnedCloudsAndBirdsAreSentAgainOncePastTheLeftEdge) {
  auto& spawners = world.CreateObject("Spawners");
  auto* clouds = spawners.AddComponent<CloudsManager>();
  auto* birds = spawners.AddComponent<FlyingBirdsManager>();
  spawners.SetActive(false);  // no timers: the test sends them
  clouds->InsClouds();
  birds->InsBird();
  world.RunStarts();
  auto* cloud = static_cast<Cloud*>(world.FindObjectsOfType(Cloud::StaticType()).at(0));
  auto* bird = static_cast<Bird*>(world.FindObjectsOfType(Bird::StaticType()).at(0));
  Ref<GameObject> cloudObject = &cloud->gameObject(), birdObject = &bird->gameObject();
  // 40 s is enough for the slowest case, a cloud at speed 1 starting from 16, which needs 36 s.
  for (int i = 0; i < 60 * 40; ++i) Frames(1);
  // The Refs still hold, unlike those of placed clouds and birds, which are destroyed at the same
  // edge.
  ASSERT_TRUE(cloudObject && birdObject) << "put away, not destroyed";
  EXPECT_FALSE(cloudObject->activeSelf());
  EXPECT_FALSE(birdObject->activeSelf());
  for (int i = 0; i < 20; ++i) {
    // Switching the objects off by hand stands for passing the left edge, so each round can send
    // them again without another long wait.
    cloudObject->SetActive(false);
    birdObject->SetActive(false);
    clouds->InsClouds();
    birds->InsBird();
    EXPECT_TRUE(cloudObject->activeSelf() && birdObject->activeSelf());
    // No start or frame runs between sending and checking, so the new place has to be set by the
    // time InsClouds and InsBird return.
    EXPECT_GE(cloudObject->transform().position().x, 14);
    EXPECT_GE(birdObject->transform().position().x, 14);
    // The size must be the same after every round: mirroring and scaling start from the template's
    // values and do not build up over reuses.
    EXPECT_FLOAT_EQ(std::fabs(cloudObject->transform().localScale().x), 2);
    // The cloud is active here, so a second one made by InsClouds would be counted beside it.
    EXPECT_EQ(world.FindObjectsOfType(Cloud::StaticType()).size(), 1u);
  }
}

// Mirroring makes the x scale negative, so movement that followed the object's own axes could turn
// round with it. Twenty clouds give both facings a chance, and each must be at about -1 after one
// second at speed 1.
TEST_F(DriftersTest, AMirroredCloudStillDriftsLeft) {
  for (int i = 0; i < 20; ++i) {
    Cloud* cloud = Placed<Cloud>({0, 0, 0}, true);
    Frames(60);
    EXPECT_NEAR(cloud->transform().position().x, -1, 0.02f) << "mirrored " << (cloud->transform().localScale().x < 0);
    engine::DestroyImmediate(cloud->gameObject());
  }
}

// ---------------------------------------------------------------- small behaviours

TEST_F(EnvironmentTest, LookAtTurnsOnceTowardTheTaggedObject) {
  // Angles run counter-clockwise from the positive x axis, seen from the looker at (2, 2). The
  // target (3, 3) lies at an offset of (1, 1), hence 45 degrees, and (2, -1) lies straight below,
  // hence -90.
  struct Case {
    Vec3 target;
    float degrees;
  } cases[] = {{{2, 5, 0}, 90}, {{-1, 2, 0}, 180}, {{3, 3, 0}, 45}, {{2, -1, 0}, -90}};
  for (const auto& c : cases) {
    GameObject& target = world.CreateObject("Target");
    target.SetTag("Player");
    target.transform().SetPosition(c.target);
    GameObject& looker = Inactive("Looker");
    looker.transform().SetPosition({2, 2, 0});
    looker.AddComponent<LookAt>()->LookAtName = "Player";
    looker.SetActive(true);
    // Read before any frame has run, so the turn must happen during activation.
    EXPECT_NEAR(looker.transform().rotation(), c.degrees, 1e-3f) << c.target.x << "," << c.target.y;
    // The new place is directly to the right, an angle of 0. No case expects 0, so a second turn
    // would show in every one of them.
    target.transform().SetPosition({100, 2, 0});
    Frames(2);
    EXPECT_NEAR(looker.transform().rotation(), c.degrees, 1e-3f) << "turned again";
    // Removed before the next round, so that the tag "Player" again belongs to a single object.
    engine::DestroyImmediate(target);
    engine::DestroyImmediate(looker);
  }
}

TEST_F(EnvironmentTest, LookAtWithoutATargetStaysAndSaysSo) {
  GameObject& looker = Inactive("Looker");
  // A rotation other than 0 shows that the looker was left as it was and not reset.
  looker.transform().SetRotation(30);
  looker.AddComponent<LookAt>()->LookAtName = "Nobody";
  looker.SetActive(true);
  EXPECT_FLOAT_EQ(looker.transform().rotation(), 30);
  EXPECT_TRUE(Logged("LookAt: no active object tagged \"Nobody\" for 'Looker' to face"));
}

// The orthographic size is half the design height in world units: 1280 / 100 / 2 = 6.4, 720 / 100
// / 2 = 3.6, and 12.8 when a unit is only 50 pixels. The aspect is width over height and does not
// depend on the pixels per unit.
TEST_F(EnvironmentTest, FitResSizesTheCameraFromTheDesignResolution) {
  struct Case {
    float width, height, ppu;
    float size, aspect;
  } cases[] = {{1920, 1280, 100, 6.4f, 1.5f}, {1280, 720, 100, 3.6f, 16.0f / 9}, {1920, 1280, 50, 12.8f, 1.5f}};
  for (const auto& c : cases) {
    GameObject& go = Inactive("Camera");
    auto* camera = go.AddComponent<engine::Camera>();
    auto* fit = go.AddComponent<FitRes>();
    fit->gameWidth = c.width, fit->gameHeight = c.height, fit->pixelsPerUnit = c.ppu;
    go.SetActive(true);
    Frames(1);
    EXPECT_NEAR(camera->orthographicSize, c.size, 1e-4f) << c.width << "x" << c.height << "@" << c.ppu;
    EXPECT_NEAR(camera->aspect, c.aspect, 1e-4f);
    engine::DestroyImmediate(go);
  }
}

TEST_F(EnvironmentTest, FitResRefusesADesignWithoutSize) {
  GameObject& go = Inactive("Camera");
  auto* camera = go.AddComponent<engine::Camera>();
  go.AddComponent<FitRes>()->gameHeight = 0;
  go.SetActive(true);
  Frames(1);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 6.4f);
  EXPECT_FLOAT_EQ(camera->aspect, 1.5f);
  EXPECT_TRUE(Logged("FitRes: design size 1920 x 0 at 100 px per unit cannot fit a camera"));
}

// ReachInTime acts as a fraction of the remaining gap for each frame, held between 0 and 1. With
// 0.5 the gap of 100 halves to give 50, 75 and 87.5; 3 counts as 1 and arrives at once; -1 counts
// as 0 and does not move.
TEST_F(EnvironmentTest, LerpClosesItsFractionOfTheGapEachFrameAndResetsWhenDisabled) {
  struct Case {
    float reach;
    std::vector<float> xs;  // after each frame
  } cases[] = {{0.5f, {50, 75, 87.5f}}, {1, {100, 100}}, {3, {100}}, {-1, {0, 0}}};
  for (const auto& c : cases) {
    GameObject& go = world.CreateObject("Banner");
    auto* rect = go.AddComponent<engine::RectTransform>();
    rect->anchoredPosition = {0, 40};
    auto* lerp = go.AddComponent<Lerp>();
    lerp->EndPosition = {100, 40};
    lerp->ReachInTime = c.reach;
    for (float x : c.xs) {
      Frames(1);
      EXPECT_FLOAT_EQ(rect->anchoredPosition.x, x) << "reach " << c.reach;
      EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 40);
    }
    // Disabling must restore the starting position at once, since no frame runs before the check.
    lerp->SetEnabled(false);
    EXPECT_EQ(rect->anchoredPosition, (Vec2{0, 40}));
    lerp->SetEnabled(true);
    Frames(1);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, c.xs.front()) << "slides in again";
    engine::DestroyImmediate(go);
  }
}

// The arc's centre is the midpoint of the two points lowered by one unit. From (0, -1) the ends
// lie at (-3, 1) and (3, 1), both sqrt(10) away, so half way the star stands at about y = 3.162 -
// 1 = 2.162.
TEST_F(EnvironmentTest, SlerpBowsFromSunriseToSunsetAndStaysThere) {
  GameObject& from = world.CreateObject("Sunrise");
  from.transform().SetPosition({-3, 0, 0});
  GameObject& to = world.CreateObject("Sunset");
  to.transform().SetPosition({3, 0, 0});
  GameObject& star = Inactive("Star");
  auto* slerp = star.AddComponent<Slerp>();
  slerp->sunrise = &from, slerp->sunset = &to, slerp->journeyTime = 2;
  star.SetActive(true);
  // No time has elapsed for the first frame, so the star is exactly at the sunrise.
  Frames(1);
  EXPECT_NEAR(star.transform().position().x, -3, 1e-4f);
  EXPECT_NEAR(star.transform().position().y, 0, 1e-4f);
  while (Now() < 1.0 - 1e-6) Frames(1);
  Frames(1);  // the frame that starts at t = 1 s: half way
  // Half way the arc's centre (0, -1) is straight below: a radius of sqrt(10) up.
  EXPECT_NEAR(star.transform().position().x, 0, 1e-3f);
  EXPECT_NEAR(star.transform().position().y, std::sqrt(10.0f) - 1, 1e-3f);
  while (Now() < 2.0 + 1e-6) Frames(1);
  // Half a second beyond the journey's end, which shows that progress stops at the sunset instead
  // of swinging on past it.
  Frames(30);
  EXPECT_NEAR(star.transform().position().x, 3, 1e-4f);
  EXPECT_NEAR(star.transform().position().y, 0, 1e-4f);
  to.transform().SetPosition({5, 1, 0});  // points are read every frame
  Frames(1);
  EXPECT_NEAR(star.transform().position().x, 5, 1e-4f);
  EXPECT_NEAR(star.transform().position().y, 1, 1e-4f);
}

// Direction and length are interpolated separately. In the second case the length is half way from
// 1 to 3, so 2, at 45 degrees, which gives sqrt(2) on both axes. Opposite vectors leave the
// turning side open, and here it is counter-clockwise: up goes through left to down.
TEST_F(EnvironmentTest, SlerpVectorsTurnEvenlyEvenWhenOpposite) {
  struct Case {
    Vec3 from, to;
    float t;
    Vec3 expected;
  } cases[] = {
      {{2, 0, 0}, {0, 2, 0}, 0.5f, {std::sqrt(2.0f), std::sqrt(2.0f), 0}},
      {{1, 0, 0}, {0, 3, 0}, 0.5f, {std::sqrt(2.0f), std::sqrt(2.0f), 0}},  // length goes 1 -> 3
      {{1, 1, 0}, {2, 2, 0}, 0.5f, {1.5f, 1.5f, 0}},                        // same direction
      {{0, 2, 0}, {0, -2, 0}, 0.5f, {-2, 0, 0}},                            // a half turn
      {{0, 0, 0}, {4, 0, 0}, 0.25f, {1, 0, 0}},                             // no direction: a straight line
  };
  for (const auto& c : cases) {
    Vec3 v = Slerp::SlerpVectors(c.from, c.to, c.t);
    EXPECT_NEAR(v.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(v.y, c.expected.y, 1e-4f);
    EXPECT_NEAR(v.z, c.expected.z, 1e-4f);
  }
}

class FlickerTest : public EnvironmentTest {
 protected:
  // The two colours must differ from each other, because the tests recognise a flash by comparing
  // against kFlash exactly.
  static constexpr engine::Color kReal{0.2f, 0.3f, 0.4f, 1};
  static constexpr engine::Color kFlash{1, 0.9f, 0.5f, 1};
};

// The object carries both pictures, so colouring the wrong one is noticed. Eight seconds are
// allowed because the first burst can take a little over seven to come.
TEST_F(FlickerTest, ItColoursTheImageOrTheSpriteAsTold) {
  for (bool isImage : {true, false}) {
    GameObject& go = Inactive("Light");
    auto* image = go.AddComponent<engine::Image>();
    auto* sprite = go.AddComponent<engine::SpriteRenderer>();
    auto* flicker = go.AddComponent<Flickring>();
    flicker->IsImage = isImage, flicker->RealColor = kReal, flicker->FlickeringColor = kFlash;
    go.SetActive(true);
    bool flashed = false;
    for (int i = 0; i < 60 * 8 && !flashed; ++i) {
      Frames(1);
      flashed = (isImage ? image->color : sprite->color) == kFlash;
    }
    EXPECT_TRUE(flashed) << "IsImage " << isImage;
    EXPECT_EQ((isImage ? sprite->color : image->color), engine::Color{}) << "the other picture is left alone";
    engine::DestroyImmediate(go);
  }
}

// Runs a minute of unscaled time, enough for at least three bursts even with the longest pauses,
// and checks the spacing between and within bursts.
TEST_F(FlickerTest, BurstsOfThreeFlashesComeEveryFewRealSecondsEvenWhenTimeStandsStill) {
  world.SetTimeScale(0);
  GameObject& go = Inactive("Light");
  auto* sprite = go.AddComponent<engine::SpriteRenderer>();
  auto* flicker = go.AddComponent<Flickring>();
  flicker->IsImage = false, flicker->RealColor = kReal, flicker->FlickeringColor = kFlash;
  go.SetActive(true);
  // Times at which the sprite turned to the flash colour.
  std::vector<double> flashes;
  engine::Color last = sprite->color;
  for (int i = 0; i < 60 * 60; ++i) {
    Frames(1);
    // A flash lasts several frames, so only the change into the flash colour is recorded, once per
    // flash.
    if (sprite->color == kFlash && !(last == kFlash)) flashes.push_back(world.clock().unscaledTime);
    last = sprite->color;
  }
  ASSERT_GE(flashes.size(), 9u);
  double burstStart = 0, previousBurstEnd = 0;
  // Steps from burst to burst; the condition leaves out a last burst that the end of the run cut
  // short.
  for (size_t i = 0; i + 2 < flashes.size(); i += 3) {
    burstStart = flashes[i];
    double pause = burstStart - previousBurstEnd;
    EXPECT_GE(pause, 3.0 - 0.02) << "burst " << i / 3;
    // The pause itself is at most 7 s. A last flash can last 0.2 s but is counted as 0.05, so up
    // to 0.15 s of it is added to the measured pause, hence 7.15.
    EXPECT_LE(pause, 7.15 + 0.05) << "burst " << i / 3;
    // Within a burst the flashes are two waits of 0.05 to 0.2 s apart.
    for (size_t k = 1; k < 3; ++k) {
      // Measured from start to start, so it holds one flash and one wait in the real colour: 2 x
      // 0.05 = 0.1 s at least and 2 x 0.2 = 0.4 s at most.
      double gap = flashes[i + k] - flashes[i + k - 1];
      EXPECT_GE(gap, 0.1 - 0.02);
      EXPECT_LE(gap, 0.4 + 0.04);
    }
    previousBurstEnd = flashes[i + 2] + 0.05;  // the last flash lasts at least this long
  }
  // Scaled time did not move at all, so the flashes can only have been timed by unscaled time.
  EXPECT_EQ(Now(), 0);
}

TEST_F(FlickerTest, ADeactivatedFlickerNeverStartsAgain) {
  GameObject& go = Inactive("Light");
  auto* sprite = go.AddComponent<engine::SpriteRenderer>();
  auto* flicker = go.AddComponent<Flickring>();
  flicker->IsImage = false, flicker->RealColor = kReal, flicker->FlickeringColor = kFlash;
  go.SetActive(true);
  // One second is shorter than the shortest pause of 3 s, so the flicker is interrupted while it
  // waits for its first burst.
  Frames(60);
  go.SetActive(false);
  go.SetActive(true);
  sprite->color = kReal;
  // Twenty seconds is well beyond the longest pause, so a flicker that had started again would
  // flash during this loop.
  for (int i = 0; i < 60 * 20; ++i) {
    Frames(1);
    ASSERT_EQ(sprite->color, kReal) << "frame " << i;
  }
}

TEST_F(FlickerTest, AMissingPictureIsReported) {
  GameObject& go = Inactive("Light");
  go.AddComponent<Flickring>()->IsImage = true;
  go.SetActive(true);
  EXPECT_TRUE(Logged("Flickring: 'Light' has no Image to flicker"));
  // Runs past the time of a first burst, so that flickering without a picture would be caught if
  // it failed there.
  Frames(60 * 8);
}

// A cycle takes 0.75 s, or 45 frames. Within it x stays within 0.3 of the base 2, and z does not
// change. Six cycles show that the wobble repeats and that small errors do not carry the scale
// away from its base.
TEST_F(EnvironmentTest, ShakeWobblesForeverAndEndsEachCycleOnTheBaseScale) {
  GameObject& go = Inactive("Star");
  go.transform().SetLocalScale({2, 2, 1});
  go.AddComponent<Shake>()->ShakeStrength = 0.3f;
  go.SetActive(true);
  for (int cycle = 0; cycle < 6; ++cycle) {
    float widest = 0;
    for (int i = 0; i < 45; ++i) {  // 0.75 s a cycle
      Frames(1);
      Vec3 s = go.transform().localScale();
      widest = std::max(widest, std::max(std::fabs(s.x - 2), std::fabs(s.y - 2)));
      EXPECT_LE(std::fabs(s.x - 2), 0.3f + 1e-4f);
      EXPECT_FLOAT_EQ(s.z, 1);
    }
    // Guards against a shake that stops after its first cycle: the limits above would also hold
    // for a scale that stood still.
    EXPECT_GT(widest, 0.05f) << "cycle " << cycle;
    Vec3 s = go.transform().localScale();
    EXPECT_NEAR(s.x, 2, 5e-3f) << "end of cycle " << cycle;
    EXPECT_NEAR(s.y, 2, 5e-3f) << "end of cycle " << cycle;
  }
}

TEST_F(EnvironmentTest, PlayLaoughPlaysTheGivenClipOnItsOwnSource) {
  GameObject& witch = world.CreateObject("Witch");
  auto* source = witch.AddComponent<engine::AudioSource>();
  auto* laugh = witch.AddComponent<PlayLaough>();
  laugh->PlaySound("Cackle");
  EXPECT_EQ(source->clip, "Cackle");
  // Without an AudioSource on the object, the call must return normally and name both the object
  // and the clip in the log.
  GameObject& mute = world.CreateObject("Mute");
  mute.AddComponent<PlayLaough>()->PlaySound("Cackle");
  EXPECT_TRUE(Logged("PlayLaough: 'Mute' has no AudioSource to play \"Cackle\" on"));
}

// ---------------------------------------------------------------- the shipped templates

class ShippedSkyTest : public SkyTest {
 protected:
  // The stage's tile pictures, sky/stageN_tile1 upwards.
  static size_t ShippedTilePictures(int stage) {
    // Pictures are numbered from 1 without gaps; counting ends at the first number that does not
    // exist.
    size_t n = 0;
    while (engine::Assets::Exists("picture", "sky/stage" + std::to_string(stage) + "_tile" + std::to_string(n + 1)))
      ++n;
    return n;
  }
};

// Loads the real Environment template once per stage. After one frame tile i stands at 19.15 * i
// less a frame's drift, so the third is at about 38.283. A picture added for a stage also needs a
// variant child in every tile of that set, or the counts differ.
TEST_F(ShippedSkyTest, EveryStageSetCoversTheViewWithNamedVariants) {
  for (int stage = 1; stage <= 5; ++stage) {
    // Set before the template is instantiated, because the manager picks its set from it while
    // starting.
    GameManager::CurrentStage = stage;
    GameObject* env = engine::Instantiate("Environment");
    ASSERT_NE(env, nullptr);
    Frames(1);
    auto* sky = env->GetComponent<EnvManager>();
    ASSERT_GE(sky->PooledTiles.size(), 3u) << "stage " << stage;
    for (size_t i = 0; i < sky->PooledTiles.size(); ++i) {
      GameObject& tile = *sky->PooledTiles[i];
      EXPECT_TRUE(tile.activeInHierarchy());
      EXPECT_NEAR(tile.transform().position().x, 19.15f * i - 1.0f / 60, 1e-3f) << "stage " << stage;
      EXPECT_FLOAT_EQ(tile.transform().position().y, 0);
      EXPECT_EQ(tile.transform().childCount(), ShippedTilePictures(stage))
          << "stage " << stage << ": a variant per picture";
      EXPECT_EQ(ActiveVariants(tile), 1);
      EXPECT_TRUE(tile.transform().Find("1")->gameObject().activeSelf());
    }
    engine::DestroyImmediate(*env);
  }
}

// Checks that the real templates carry their components and leave the starting flags off, so that
// clouds and birds place themselves off the right edge.
TEST_F(ShippedSkyTest, CloudsBirdsAndTheCameraLoad) {
  GameObject* camera = engine::Instantiate("PlayCamera");
  GameObject* cloud = engine::Instantiate("Cloud");
  GameObject* bird = engine::Instantiate("Bird");
  Frames(1);
  EXPECT_FLOAT_EQ(camera->transform().position().z, -10);
  EXPECT_NEAR(camera->GetComponent<engine::Camera>()->orthographicSize, 6.4f, 1e-4f);
  EXPECT_FALSE(cloud->GetComponent<Cloud>()->isstartingcloud);
  EXPECT_FALSE(bird->GetComponent<Bird>()->isstartingbird);
  // The nearest spawn place is 14, and one frame of drift takes off less than 0.1, so 13 leaves
  // room for it.
  EXPECT_GE(cloud->transform().position().x, 13);
  EXPECT_GE(bird->transform().position().x, 13);
}

}  // namespace
