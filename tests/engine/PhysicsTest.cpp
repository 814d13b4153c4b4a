// Trigger contacts and bodies: one enter per start of an overlap, on both
// objects, with layers, switched-off colliders and mid-dispatch destruction.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Describe.h"
#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerCollisionSettings.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/engine/TestAssets.h"

using namespace engine;

namespace enginetest {

// Logs "<self> hit <other>" for every enter and can act on the other object.
class TriggerProbe : public Behaviour {
  MOONBROOM_COMPONENT(TriggerProbe)
 public:
  enum class Act { None, DestroyOther, DeactivateOther, DisableOtherCollider };
  // One list shared by all probes in all worlds. It outlives a World, so a test has to empty it
  // through TakeHits or SetUp before it counts again.
  static std::vector<std::string>& Hits() {
    static std::vector<std::string> hits;
    return hits;
  }
  void OnTriggerEnter2D(Collider2D& other) override {
    // The line is logged before the act, because DestroyOther may leave other and its name
    // dangling. Nothing after the destruction touches them: act holds a single value, so at most
    // one of the branches runs.
    Hits().push_back(gameObject().name + " hit " + other.gameObject().name);
    GameObject& target = other.gameObject();
    if (act == Act::DestroyOther) gameObject().world().DestroyImmediate(target);
    if (act == Act::DeactivateOther) target.SetActive(false);
    if (act == Act::DisableOtherCollider) other.SetEnabled(false);
  }
  Act act = Act::None;
};

MOONBROOM_DESCRIBE(TriggerProbe, Behaviour) {}

}  // namespace enginetest

namespace {

using enginetest::TriggerProbe;
using Hits = std::vector<std::string>;

// A test builds objects, calls Step and then compares TakeHits with what it expects. The hit list
// and the layer matrix are static and do not belong to the World, so the fixture has to reset both
// itself.
class PhysicsTest : public ::testing::Test {
 public:  // the tables of cases build their objects through these
  void SetUp() override { TriggerProbe::Hits().clear(); }
  // Without this, a layer pair ignored in one test would still be ignored in the next.
  void TearDown() override { Physics2D::ResetLayerCollisions(); }

  // Layer and position are set before Box or Circle adds the collider. Each object gets a probe,
  // so an overlap of two such objects logs two lines, one from each side.
  GameObject& Object(const std::string& name, Vec2 at, int layer) {
    GameObject& go = world->CreateObject(name);
    go.layer = layer;
    go.transform().SetPosition({at.x, at.y, 0});
    go.AddComponent<TriggerProbe>();
    return go;
  }
  // The size is assigned after the collider has been added, so physics must pick up a plain field
  // write by the next step. The returned reference dies with the world and must not be used after
  // Fresh.
  BoxCollider2D& Box(const std::string& name, Vec2 at, Vec2 size = {1, 1}, int layer = 0) {
    auto* box = Object(name, at, layer).AddComponent<BoxCollider2D>();
    box->size = size;
    return *box;
  }
  CircleCollider2D& Circle(const std::string& name, Vec2 at, float radius = 0.5f, int layer = 0) {
    auto* circle = Object(name, at, layer).AddComponent<CircleCollider2D>();
    circle->radius = radius;
    return *circle;
  }
  // One frame of exactly one fixed step.
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) world->Frame(0.02);
  }
  // The swap empties the shared list, so each call returns just the hits logged since the one
  // before.
  static Hits TakeHits() {
    Hits out;
    out.swap(TriggerProbe::Hits());
    return out;
  }

  // Each case of a table in a world of its own.
  void Fresh() {
    // The old world goes first, so two worlds never exist side by side and the old one is gone
    // before the matrix is reset. Objects taken from it dangle from here on.
    owned_.reset();
    Physics2D::ResetLayerCollisions();
    owned_ = std::make_unique<World>();
    world = owned_.get();
  }

  // Must stay above world, whose initializer reads it: members are initialized in the order of
  // their declaration.
  std::unique_ptr<World> owned_ = std::make_unique<World>();
  World* world = owned_.get();
};

// ---------------------------------------------------------------- enters

struct PairCase {
  // Used for the case name and in failure messages. makeB takes the running fixture, so B is built
  // in the same world as A.
  const char* name;
  std::function<Collider2D&(PhysicsTest&)> makeB;
};

// gtest finds this by argument lookup. Without it a failing case would be printed as raw bytes,
// since a std::function has no readable form.
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class EnterPerOverlapStart : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(EnterPerOverlapStart, OncePerStartOnBothObjectsAndAgainAfterSeparating) {
  Box("A", {0, 0});
  Collider2D& b = GetParam().makeB(*this);
  // Far, overlapping, still overlapping (moved), apart, overlapping again.
  const std::vector<std::pair<float, Hits>> path = {
      {5.0f, {}}, {0.9f, {"A hit B", "B hit A"}}, {0.3f, {}}, {3.0f, {}}, {-0.8f, {"A hit B", "B hit A"}},
  };
  // Both shapes reach 0.5 from their centre and so does A, so they overlap while |x| is below 1:
  // 0.9 starts a contact, 0.3 continues it, 3 ends it and -0.8 starts another. A was created
  // first, so its line comes first.
  for (const auto& [x, expected] : path) {
    b.transform().SetPosition({x, 0, 0});
    Step();
    EXPECT_EQ(TakeHits(), expected) << GetParam().name << " with B at x = " << x;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, EnterPerOverlapStart,
                         ::testing::Values(PairCase{"box",
                                                    [](PhysicsTest& t) -> Collider2D& {
                                                      return t.Box("B", {5, 0});
                                                    }},
                                           PairCase{"circle",
                                                    [](PhysicsTest& t) -> Collider2D& {
                                                      return t.Circle("B", {5, 0});
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, NoEnterForSwitchedOffCollidersIgnoredLayersOrOneObject) {
  struct Case {
    const char* what;
    std::function<void(PhysicsTest&)> setup;
  };
  // Wherever there is a B it stands 0.5 from A, half inside it, so only the condition under test
  // can keep the log empty. The last two cases give A a further collider instead. Wing has no
  // probe, but A's own would log "A hit Wing" if colliders of one body could meet.
  const std::vector<Case> cases = {
      {"disabled collider",
       [](PhysicsTest& t) {
         t.Box("B", {0.5f, 0}).SetEnabled(false);
       }},
      {"inactive object",
       [](PhysicsTest& t) {
         t.Box("B", {0.5f, 0}).gameObject().SetActive(false);
       }},
      {"ignored layers",
       [](PhysicsTest& t) {
         Physics2D::IgnoreLayerCollision(0, 9);
         t.Box("B", {0.5f, 0}, {1, 1}, 9);
       }},
      {"second collider of A", [](PhysicsTest& t) { t.world->FindPath("A")->AddComponent<CircleCollider2D>(); }},
      {"child of the same body",
       [](PhysicsTest& t) {
         GameObject* a = t.world->FindPath("A");
         a->AddComponent<Rigidbody2D>();
         t.world->CreateObject("Wing", a).AddComponent<BoxCollider2D>();
       }},
  };
  for (const Case& c : cases) {
    Fresh();
    Box("A", {0, 0});
    // Runs after A exists, since two of the cases look it up by path, and after Fresh, which would
    // wipe an ignored layer pair.
    c.setup(*this);
    // Three steps, so that a report that merely comes late is caught as well.
    Step(3);
    EXPECT_EQ(TakeHits(), Hits{}) << c.what;
  }
}

TEST_F(PhysicsTest, LayerPairSwitchedBackOnReportsAFreshEnterForStillOverlappingPairs) {
  Box("Witch", {0, 0}, {1, 1}, 8);
  Box("Enemy", {0.5f, 0}, {1, 1}, 9);
  Step();
  EXPECT_EQ(TakeHits(), (Hits{"Witch hit Enemy", "Enemy hit Witch"}));
  // Nothing moves from here on. Only the matrix changes, so physics has to drop and restart the
  // contact without any change in the colliders themselves.
  Physics2D::IgnoreLayerCollision(8, 9, true);
  Step(3);
  EXPECT_EQ(TakeHits(), Hits{});
  Physics2D::IgnoreLayerCollision(8, 9, false);
  Step();
  EXPECT_EQ(TakeHits(), (Hits{"Witch hit Enemy", "Enemy hit Witch"}));
  Step(3);
  EXPECT_EQ(TakeHits(), Hits{});
}

TEST_F(PhysicsTest, LayerChangeOfAnObjectIsFollowed) {
  Physics2D::IgnoreLayerCollision(8, 9);
  Box("Witch", {0, 0}, {1, 1}, 8);
  BoxCollider2D& enemy = Box("Enemy", {0.5f, 0}, {1, 1}, 9);
  Step();
  EXPECT_EQ(TakeHits(), Hits{});
  // A plain field write with no call to physics, so the layer has to be looked at again in a later
  // step. The pair 8 and 10 is not ignored, and the standing overlap now counts as a start.
  enemy.gameObject().layer = 10;
  Step();
  EXPECT_EQ(TakeHits(), (Hits{"Witch hit Enemy", "Enemy hit Witch"}));
}

TEST_F(PhysicsTest, SwitchedOffWhileOverlappingThenOnAgainReportsANewEnter) {
  struct Case {
    const char* what;
    std::function<void(BoxCollider2D&, bool)> turn;
  };
  const std::vector<Case> cases = {
      {"collider", [](BoxCollider2D& c, bool on) { c.SetEnabled(on); }},
      {"object", [](BoxCollider2D& c, bool on) { c.gameObject().SetActive(on); }},
  };
  for (const Case& c : cases) {
    Fresh();
    Box("A", {0, 0});
    BoxCollider2D& b = Box("B", {0.5f, 0});
    Step();
    EXPECT_EQ(TakeHits().size(), 2u) << c.what;
    // Switching off has to forget the contact. If it were kept, the pair would still count as
    // overlapping when B returns, and no new enter would come.
    c.turn(b, false);
    Step(2);
    EXPECT_EQ(TakeHits(), Hits{}) << c.what << " off";
    c.turn(b, true);
    Step();
    EXPECT_EQ(TakeHits(), (Hits{"A hit B", "B hit A"})) << c.what << " on again";
  }
}

TEST_F(PhysicsTest, ObjectsSwitchedOffOrDestroyedDuringDispatchGetNoFurtherCalls) {
  const std::vector<TriggerProbe::Act> acts = {TriggerProbe::Act::DestroyOther, TriggerProbe::Act::DeactivateOther,
                                               TriggerProbe::Act::DisableOtherCollider};
  for (TriggerProbe::Act act : acts) {
    Fresh();
    // A overlaps B and C, which overlap each other; A ends each one it meets.
    Box("A", {0, 0}, {2, 2}).GetComponent<TriggerProbe>()->act = act;
    Box("B", {0.3f, 0});
    Box("C", {-0.3f, 0});
    Step();
    EXPECT_EQ(TakeHits(), (Hits{"A hit B", "A hit C"})) << static_cast<int>(act);
    Step(2);
    EXPECT_EQ(TakeHits(), Hits{});
  }
}

// The bar reaches 2 from its centre. At 45 degrees it covers (1, 1), which is about 1.41 away.
// Scale 2 stretches its reach to 4, past the probe at 3.5. Scale and rotation act on the offset
// too: offset 2 puts the bar at 0 to 4, scale -1 mirrors that to -4 to 0, and a 90 degree turn
// stands it on y from 0 to 4.
TEST_F(PhysicsTest, ShapesTurnScaleAndOffsetWithTheirObject) {
  struct Case {
    const char* what;
    float rotation;
    Vec3 scale;
    Vec2 offset;
    Vec2 other;
    bool overlaps;
  };
  // A thin 4 x 0.2 bar at the origin (around its offset); a 0.2 box probes it.
  const std::vector<Case> cases = {
      {"flat, on the bar", 0, {1, 1, 1}, {}, {1.5f, 0}, true},
      {"flat, on the diagonal", 0, {1, 1, 1}, {}, {1, 1}, false},
      {"turned 45, on the diagonal", 45, {1, 1, 1}, {}, {1, 1}, true},
      {"turned 45, where the flat bar was", 45, {1, 1, 1}, {}, {1.5f, 0}, false},
      {"turned 90, above", 90, {1, 1, 1}, {}, {0, 1.8f}, true},
      {"scaled 2, past the end of the unscaled bar", 0, {2, 1, 1}, {}, {3.5f, 0}, true},
      {"offset to the right", 0, {1, 1, 1}, {2, 0}, {3.5f, 0}, true},
      {"offset, mirrored to the left", 0, {-1, 1, 1}, {2, 0}, {-3.5f, 0}, true},
      {"offset, mirrored: the right is empty", 0, {-1, 1, 1}, {2, 0}, {3.5f, 0}, false},
      {"offset, turned 90: above", 90, {1, 1, 1}, {2, 0}, {0, 3.5f}, true},
  };
  for (const Case& c : cases) {
    Fresh();
    BoxCollider2D& bar = Box("Bar", {0, 0}, {4, 0.2f});
    bar.transform().SetLocalRotation(c.rotation);
    bar.transform().SetLocalScale(c.scale);
    bar.offset = c.offset;
    Box("Probe", c.other, {0.2f, 0.2f});
    Step();
    EXPECT_EQ(!TakeHits().empty(), c.overlaps) << c.what;
  }
}

TEST_F(PhysicsTest, OffsetsAndResizesApplyWithoutRepeatingEnters) {
  CircleCollider2D& a = Circle("A", {0, 0}, 0.5f);
  // The object stays at the origin, and only the offset brings the circle onto B.
  a.offset = {3, 0};
  Box("B", {3, 0});
  Step();
  EXPECT_EQ(TakeHits().size(), 2u);
  a.radius = 0.8f;  // still overlapping: the rebuilt shape must not report again
  Step();
  EXPECT_EQ(TakeHits(), Hits{});
  a.offset = {0, 0};
  // This step is needed for the contact to end: the circle now reaches 0.8 while B begins at 2.5.
  // Without it the offset would be back at 3 before physics saw the gap, and no second enter would
  // follow.
  Step();
  a.offset = {3, 0};
  Step();
  EXPECT_EQ(TakeHits().size(), 2u);
}

// ---------------------------------------------------------------- bodies

TEST_F(PhysicsTest, VelocityMovesTheObjectInFixedStepsOnly) {
  GameObject& go = world->CreateObject("Shot");
  auto* body = go.AddComponent<Rigidbody2D>();
  body->SetVelocity({2, -1});
  for (int i = 0; i < 6; ++i) world->Frame(1.0 / 60);  // 0.1 s: five fixed steps
  // Five steps of 0.02 s at speed 2 give 0.2, and y comes to -0.1 from the velocity alone, with no
  // share from gravity.
  EXPECT_NEAR(go.transform().position().x, 5 * 0.02f * 2, 1e-5f);
  EXPECT_NEAR(go.transform().position().y, -5 * 0.02f, 1e-5f);
  const Vec3 before = go.transform().position();
  // At time scale 0 frames go on but no fixed step may run, so the position is compared exactly
  // and not within a tolerance.
  world->SetTimeScale(0);
  for (int i = 0; i < 10; ++i) world->Frame(1.0 / 60);
  EXPECT_EQ(go.transform().position(), before);
  // The velocity is still set, and the frame below does run a fixed step. It is the static type
  // that must hold the body in place.
  body->bodyType = RigidbodyType2D::Static;
  world->SetTimeScale(1);
  world->Frame(0.02);
  EXPECT_EQ(go.transform().position(), before);
}

TEST_F(PhysicsTest, AMovingBodyReportsInTheStepItArrives) {
  Box("Wall", {1, 0});  // spans 0.5 .. 1.5
  BoxCollider2D& shot = Box("Shot", {0, 0}, {0.2f, 0.2f});
  // 12 units per second make 0.24 per step. The body has to move before overlaps are tested: in
  // the other order the second step would still see it at 0.24 and report one step late.
  shot.gameObject().AddComponent<Rigidbody2D>()->SetVelocity({12, 0});
  Step();  // at 0.24: reaches 0.34
  EXPECT_EQ(TakeHits(), Hits{});
  Step();  // at 0.48: reaches 0.58
  EXPECT_EQ(TakeHits(), (Hits{"Wall hit Shot", "Shot hit Wall"}));
}

// ---------------------------------------------------------------- layers, data, debug

TEST_F(PhysicsTest, LayerMatrixIsSymmetricAndRejectsUnknownLayers) {
  Physics2D::IgnoreLayerCollision(3, 30);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(30, 3));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 3));
  const uint64_t version = Physics2D::matrixVersion();
  // Both numbers lie outside the range of layers. The call must be ignored without touching the
  // matrix, so its version stays the same, and asking for such a pair answers false.
  Physics2D::IgnoreLayerCollision(-1, 32);
  EXPECT_EQ(Physics2D::matrixVersion(), version);
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(-1, 32));
}

TEST_F(PhysicsTest, CollidersAndBodiesLoadFromTemplates) {
  enginetest::TestAssets assets;
  assets.Write("templates/Shot.json", R"({"name": "Shot", "components": [
      {"type": "BoxCollider2D", "size": [2, 0.5], "offset": [0, 1], "isTrigger": true},
      {"type": "CircleCollider2D", "radius": 0.25, "enabled": false},
      {"type": "Rigidbody2D", "velocity": [3, 0], "bodyType": "Kinematic", "gravityScale": 0}]})");
  GameObject* shot = engine::Instantiate(*world, "Shot");
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->GetComponent<BoxCollider2D>()->size, (Vec2{2, 0.5f}));
  EXPECT_EQ(shot->GetComponent<BoxCollider2D>()->offset, (Vec2{0, 1}));
  EXPECT_FALSE(shot->GetComponent<CircleCollider2D>()->enabled());
  EXPECT_EQ(shot->GetComponent<Rigidbody2D>()->velocity(), (Vec2{3, 0}));
  EXPECT_EQ(shot->GetComponent<Rigidbody2D>()->bodyType, RigidbodyType2D::Kinematic);
  assets.Write("templates/Bad.json",
               R"({"name": "Bad", "components": [{"type": "Rigidbody2D", "bodyType": "Floaty"}]})");
  // An unknown enum name is an error and does not fall back to a default. This comes last because
  // a failed build also makes the world's next frame throw.
  EXPECT_THROW(engine::Instantiate(*world, "Bad"), LoadError);
}

TEST_F(PhysicsTest, DebugOutlinesAreInWorldUnits) {
  BoxCollider2D& box = Box("Box", {2, 1}, {2, 1});
  box.transform().SetLocalRotation(90);
  Circle("Ball", {-3, 0}, 0.5f).SetEnabled(false);
  PhysicsSystem* physics = world->GetSubsystem<PhysicsSystem>();
  ASSERT_NE(physics, nullptr);
  // No step has run yet, so colliders have to be counted as soon as they are added, and the
  // disabled Ball has to be left out.
  EXPECT_EQ(physics->colliderCount(), 1);
  std::vector<std::vector<Vec2>> shapes;
  physics->ForEachColliderShape([&](const std::vector<Vec2>& polygon) { shapes.push_back(polygon); });
  ASSERT_EQ(shapes.size(), 1u);
  ASSERT_EQ(shapes[0].size(), 4u);
  // Turned 90 degrees, the 2 x 1 box stands 1 wide and 2 tall around (2, 1).
  EXPECT_NEAR(shapes[0][0].x, 2.5f, 1e-5f);
  // Corner 0 is (-1, -0.5) in the box's own space. Turned by 90 degrees it is (0.5, -1), and
  // around (2, 1) that gives (2.5, 0). Corner 2 lies opposite, at (1.5, 2).
  EXPECT_NEAR(shapes[0][0].y, 0.0f, 1e-5f);
  EXPECT_NEAR(shapes[0][2].x, 1.5f, 1e-5f);
  EXPECT_NEAR(shapes[0][2].y, 2.0f, 1e-5f);

  world->FindPath("Ball")->GetComponent<CircleCollider2D>()->SetEnabled(true);
  // The callback only appends, so the Box outline from the first pass would otherwise be counted
  // again.
  shapes.clear();
  physics->ForEachColliderShape([&](const std::vector<Vec2>& polygon) { shapes.push_back(polygon); });
  ASSERT_EQ(shapes.size(), 2u);
  // The circle is outlined as a polygon of 16 points, each of them on the circle itself, so its
  // edges run slightly inside.
  ASSERT_EQ(shapes[1].size(), 16u);
  for (Vec2 p : shapes[1]) EXPECT_NEAR((p - Vec2{-3, 0}).length(), 0.5f, 1e-5f);
}

}  // namespace

TEST(LayerCollisionSettingsTest, AScenesPairsAreSwitchedOffAndABadPairIsSkipped) {
  engine::World world;
  auto& go = world.CreateObject("Layers");
  // Switched off first so that the settings take effect on activation, when ignoredPairs has been
  // filled. On an active object they could be applied while the list is still empty.
  go.SetActive(false);
  auto* settings = go.AddComponent<engine::LayerCollisionSettings>();
  // A layer may be paired with itself, and {8, 10} is read back below as (10, 8). Layer 40 does
  // not exist, and that pair must not stop the others from being applied.
  settings->ignoredPairs = {{10, 10}, {8, 10}, {40, 1}};
  go.SetActive(true);
  EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(10, 10));
  EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(10, 8));
  EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(8, 9));
  // This test has no fixture to do it, and the static matrix would carry the pairs into later
  // tests.
  engine::Physics2D::ResetLayerCollisions();
}
