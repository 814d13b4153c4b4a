// The order in which the engine calls components, and what survives what.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string_view>

#include "engine/core/Describe.h"
#include "engine/core/LoadError.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Lifetime.h"
#include "engine/services/DataError.h"
#include "tests/engine/CoreTestTypes.h"
#include "tests/engine/TestAssets.h"

using namespace engine;
using enginetest::Events;
using enginetest::Recorder;
using enginetest::TestAssets;
using Strings = std::vector<std::string>;

namespace {

// Drives a World by hand, one Frame call at a time, and checks which component callbacks ran and
// in what order. Recorder components add "name.callback" strings to a log read through Events(),
// so a test clears the log before the step it measures and then compares the whole list. Faulty
// covers failures instead, throwing from a chosen place to see whether the error comes out of
// World::Frame. The later tests check handles, scene loads and look-ups after objects are
// switched, moved or destroyed.
constexpr double kFrame = 1.0 / 60;

// Throws, from the place a case names, a fault of the game's data or a plain bug.
class Faulty : public Behaviour {
  MOONBROOM_COMPONENT(Faulty)
 public:
  // Static because AddComponent runs Awake before the caller has an instance to configure. Both
  // fields must be set before the component is added, and they keep their values from one World to
  // the next.
  static inline std::string throwIn;
  static inline bool dataFault = false;
  void Awake() override {
    if (throwIn == "Awake") Throw();
    // The delay of 0.01 s is shorter than one frame (1/60 s, about 0.0167 s), so the call falls
    // due well within the five frames the test runs.
    if (throwIn == "a delayed call") Invoke("Fail", 0.01f);
    if (throwIn == "a sequence") StartCoroutine("FailLater");
  }
  void Fail() { Throw(); }
  Routine FailLater() {
    // The wait moves the throw out of Awake, so it happens when the routine is resumed and not
    // inside StartCoroutine.
    co_await WaitForSecondsRealtime{0.01f};
    Throw();
  }

 private:
  static void Throw() {
    if (dataFault) throw DataError("stages.json: levelsPerStage: expected an integer");
    throw std::runtime_error("a bug of the component's own");
  }
};

// Invoke and StartCoroutine above name their targets by string, so the names registered here must
// match those strings exactly.
MOONBROOM_DESCRIBE(Faulty, Behaviour) {
  type.method("Fail", &Faulty::Fail);
  type.routine("FailLater", &Faulty::FailLater);
}

// A fault in the game's data met in a component's code stops the game at the
// end of that frame, as a broken template does; any other failure is the
// component's own and is only logged.
TEST(DataFaultTest, ADataErrorInAComponentsCodeEndsTheFrameWithIt) {
  for (const char* where : {"Awake", "a delayed call", "a sequence"}) {
    for (bool data : {true, false}) {
      SCOPED_TRACE(std::string(where) + (data ? ", data" : ", bug"));
      Faulty::throwIn = where;
      Faulty::dataFault = data;
      World world;
      // In the "Awake" case the throw happens inside this call, outside the try below. The engine
      // has to hold the fault and let it out of Frame; if it escaped here, the test would fail.
      world.CreateObject("Rules").AddComponent<Faulty>();
      std::string stopped;
      try {
        // Five frames are about 0.083 s, enough for the 0.01 s delays to run out.
        for (int i = 0; i < 5; ++i) world.Frame(kFrame);
      } catch (const LoadError& e) {
        stopped = e.what();
      }
      // A plain bug must leave this empty. Only LoadError is caught, so a runtime_error that got
      // out of Frame would fail the test by itself.
      EXPECT_EQ(stopped, data ? "stages.json: levelsPerStage: expected an integer" : "");
    }
  }
  // The static outlives this test, and a Faulty added later would still throw if it stayed set.
  Faulty::throwIn.clear();
}

class LifecycleTest : public ::testing::Test {
 protected:
  // The log is not part of the World, so lines left by an earlier test would otherwise stand in
  // front of this one's.
  void SetUp() override { enginetest::ClearEvents(); }
  World world;
};

TEST_F(LifecycleTest, CreationRunsAwakeAndOnEnableAtOnceAndDefersStart) {
  GameObject& go = world.CreateObject("A");
  go.AddComponent<Recorder>();
  EXPECT_EQ(Events(), (Strings{"A.Awake", "A.OnEnable"}));
  world.Frame(kFrame);
  EXPECT_EQ(Events(), (Strings{"A.Awake", "A.OnEnable", "A.Start", "A.LateUpdate"}));
  // Updates are counted here because Recorder writes them to the log only when logUpdates is set,
  // which is why no "A.Update" appears above.
  EXPECT_EQ(go.GetComponent<Recorder>()->updates, 1);
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNotEnabledOrStarted) {
  GameObject& go = world.CreateObject("A");
  // With the object inactive, AddComponent calls nothing yet. That leaves time to disable the
  // component before it wakes; on an active object OnEnable would already have run.
  go.SetActive(false);
  auto* r = go.AddComponent<Recorder>();
  r->SetEnabled(false);
  go.SetActive(true);
  world.Frame(kFrame);
  EXPECT_EQ(Events(), (Strings{"A.Awake"}));
  EXPECT_EQ(r->updates, 0);
  r->SetEnabled(true);
  world.Frame(kFrame);
  // The log was not cleared, so the list is cumulative: the single "A.Awake" is the one from
  // before, and enabling does not wake the component a second time.
  EXPECT_EQ(Events(), (Strings{"A.Awake", "A.OnEnable", "A.Start", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, ActivationTable) {
  // parent inactive, child active: activating the parent wakes both, in order.
  GameObject& parent = world.CreateObject("P");
  parent.SetActive(false);
  GameObject& child = world.CreateObject("C", &parent);
  parent.AddComponent<Recorder>();
  child.AddComponent<Recorder>();
  EXPECT_TRUE(Events().empty());
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());

  // The steps share one hierarchy and each starts from the state the last one left, so their order
  // matters. Deactivating the parent logs only "P.OnDisable", for example, because the child was
  // switched off one step earlier.
  struct Step {
    const char* what;
    std::function<void()> act;
    Strings expected;
  } steps[] = {
      {"activate parent", [&] { parent.SetActive(true); }, {"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}},
      {"deactivate child", [&] { child.SetActive(false); }, {"C.OnDisable"}},
      {"deactivate parent", [&] { parent.SetActive(false); }, {"P.OnDisable"}},
      {"activate child under inactive parent", [&] { child.SetActive(true); }, {}},
      {"activate parent again", [&] { parent.SetActive(true); }, {"P.OnEnable", "C.OnEnable"}},
      {"set active twice", [&] { parent.SetActive(true); }, {}},
  };
  for (auto& s : steps) {
    enginetest::ClearEvents();
    s.act();
    EXPECT_EQ(Events(), s.expected) << s.what;
  }
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsThatFrameAndUpdatesTheNext) {
  TestAssets assets;
  // The template is asked for by its file name, "Spawned", while the object it makes is called
  // "S", the name seen in the log.
  assets.Write("templates/Spawned.json", R"({"name": "S", "components": [{"type": "Recorder", "logUpdates": true}]})");
  GameObject& go = world.CreateObject("A");
  auto* spawner = go.AddComponent<Recorder>();
  // This frame gets A's own Start out of the way, so that the cleared log holds only what the
  // spawn causes.
  world.Frame(kFrame);
  enginetest::ClearEvents();
  spawner->spawnOnUpdate = "Spawned";
  world.Frame(kFrame);
  // S wakes inside A's Update, but its Start comes after A.LateUpdate, and it gets neither Update
  // nor LateUpdate in this frame.
  EXPECT_EQ(Events(), (Strings{"S.Awake", "S.OnEnable", "A.LateUpdate", "S.Start"}));
  enginetest::ClearEvents();
  world.Frame(kFrame);
  EXPECT_EQ(Events(), (Strings{"S.Update", "A.LateUpdate", "S.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrame) {
  GameObject& a = world.CreateObject("A");
  auto* killer = a.AddComponent<Recorder>();
  GameObject& b = world.CreateObject("B");
  b.AddComponent<Recorder>();
  Recorder* victim = b.GetComponent<Recorder>();
  // An object and its component have separate handles, and both must read empty once the object is
  // gone.
  Ref<GameObject> bRef(&b);
  Ref<Recorder> victimRef(victim);
  world.Frame(kFrame);
  killer->destroyOnUpdate = &b;
  enginetest::ClearEvents();
  world.Frame(kFrame);
  // B still lives through the frame it was destroyed in, then goes at its end.
  EXPECT_EQ(Events(), (Strings{"A.LateUpdate", "B.LateUpdate", "B.OnDisable", "B.OnDestroy"}));
  EXPECT_FALSE(bRef);
  EXPECT_FALSE(victimRef);
}

TEST_F(LifecycleTest, DestroyImmediateDuringIterationIsSafe) {
  GameObject& a = world.CreateObject("A");
  auto* killer = a.AddComponent<Recorder>();
  GameObject& b = world.CreateObject("B");
  b.AddComponent<Recorder>()->logUpdates = true;
  GameObject& bChild = world.CreateObject("BC", &b);
  bChild.AddComponent<Recorder>();
  Ref<GameObject> childRef(&bChild);
  world.Frame(kFrame);
  killer->destroyOnUpdate = &b;
  killer->destroyImmediately = true;
  enginetest::ClearEvents();
  world.Frame(kFrame);
  // B has logUpdates set, yet no "B.Update" appears: A updates first and B is gone before its
  // turn. The whole subtree is disabled before any of it is destroyed, parent before child in both
  // passes.
  EXPECT_EQ(Events(), (Strings{"B.OnDisable", "BC.OnDisable", "B.OnDestroy", "BC.OnDestroy", "A.LateUpdate"}));
  EXPECT_FALSE(childRef);
}

TEST_F(LifecycleTest, OnDestroyOnlyForObjectsThatWereOnceActive) {
  GameObject& go = world.CreateObject("Never");
  go.SetActive(false);
  go.AddComponent<Recorder>();
  world.Destroy(go);
  world.Frame(kFrame);
  // The object was never active, so Awake never ran, and OnDestroy must not run without it.
  EXPECT_TRUE(Events().empty());
}

TEST_F(LifecycleTest, HandlesGoEmptyAndSlotsAreNotConfused) {
  GameObject& a = world.CreateObject("A");
  Ref<GameObject> ref(&a);
  EXPECT_EQ(ref.get(), &a);
  world.DestroyImmediate(a);
  EXPECT_FALSE(ref);
  // A new object may reuse the slot; the old handle must still read empty.
  GameObject& b = world.CreateObject("B");
  EXPECT_FALSE(ref);
  EXPECT_EQ(Ref<GameObject>(&b).get(), &b);
  EXPECT_FALSE(Ref<GameObject>());
}

TEST_F(LifecycleTest, SurvivesSceneLoadsWithItsHierarchy) {
  TestAssets assets;
  assets.Write("scenes/One.json",
               R"({"objects": [{"name": "Keeper", "children": [{"name": "Kid"}]}, {"name": "Local"}]})");
  assets.Write("scenes/Two.json", R"({"objects": [{"name": "Fresh"}]})");
  engine::SceneManager::LoadSceneNow(world, "One");
  // Only the child is named here, yet its root has to survive too, or the path "Keeper/Kid" would
  // no longer resolve after the load.
  world.DontDestroyOnLoad(*world.FindPath("Keeper/Kid"));
  Ref<GameObject> local(world.FindPath("Local"));
  engine::SceneManager::LoadScene(world, "Two");
  EXPECT_EQ(world.activeSceneName(), "One");  // replaced at the end of the frame
  world.Frame(kFrame);
  EXPECT_EQ(world.activeSceneName(), "Two");
  EXPECT_NE(world.FindPath("Keeper/Kid"), nullptr);
  EXPECT_NE(world.FindPath("Fresh"), nullptr);
  EXPECT_FALSE(local);
}

TEST_F(LifecycleTest, FindOperations) {
  GameObject& root = world.CreateObject("Root");
  GameObject& on = world.CreateObject("On", &root);
  GameObject& off = world.CreateObject("Off", &root);
  on.SetTag("Enemy");
  off.SetTag("Enemy");
  off.SetActive(false);
  // The Recorder sits on an inactive object, so look-ups by type must miss it unless they are told
  // to include inactive ones, as the `true` below does.
  off.AddComponent<Recorder>();
  EXPECT_EQ(world.FindWithTag("Enemy"), &on);
  EXPECT_EQ(world.CountActiveWithTag("Enemy"), 1);
  EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);  // only on an inactive object
  EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_NE(root.GetComponentInChildren<Recorder>(true), nullptr);
  EXPECT_EQ(root.transform().Find("Off"), &off.transform());  // inactive children are found by name
  EXPECT_EQ(world.FindPath("Root/Off"), &off);
}

// The world's index answers as a walk of the scene would, whatever happened
// to the objects: after each change every look-up is compared with a walk.
TEST_F(LifecycleTest, LookUpsAnswerAsAWalkOfTheSceneWould) {
  // The walks give the expected answers in scene order. Results are compared as whole vectors, so
  // an index that finds the right objects in the wrong order fails too.
  auto walkTagged = [&](std::string_view tag) {
    std::vector<GameObject*> out;
    world.ForEachObject([&](GameObject& go) {
      if (go.activeInHierarchy() && go.CompareTag(tag)) out.push_back(&go);
    });
    return out;
  };
  // isA also accepts derived types, so asking for Collider2D must return the box and circle
  // colliders together.
  auto walkTyped = [&](const TypeInfo& type) {
    std::vector<Component*> out;
    world.ForEachObject([&](GameObject& go) {
      if (!go.activeInHierarchy()) return;
      for (const auto& c : go.components())
        if (c->type().isA(type)) out.push_back(c.get());
    });
    return out;
  };
  GameObject& a = world.CreateObject("A");
  a.SetTag("Enemy");
  a.AddComponent<BoxCollider2D>();
  GameObject& kid = world.CreateObject("Kid", &a);
  kid.AddComponent<Recorder>();
  GameObject& b = world.CreateObject("B");
  b.SetTag("Enemy");
  b.AddComponent<CircleCollider2D>();
  // Filled in by the second change and read by later ones when they run, hence the capture by
  // reference. It dangles once "a tagged object destroyed" has run, so changes added after that
  // one must not use it.
  GameObject* late = nullptr;
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  // The changes build on each other and are checked after each step. Component has been looked up
  // in each round before the first Lifetime is added, so that look-up must take in a type that
  // appears later.
  const std::vector<Change> changes = {
      {"made in scene order", [] {}},
      {"a tagged child of the first root, made last",
       [&] {
         late = &world.CreateObject("Late", &a);
         late->SetTag("Enemy");
         late->AddComponent<BoxCollider2D>();
       }},
      {"the first root switched off and on", [&] { a.SetActive(false), a.SetActive(true); }},
      {"the last root moved first", [&] { world.SetSiblingIndex(b, 0); }},
      {"a child moved under the other root", [&] { world.Reparent(*late, &b, true); }},
      {"a root kept across scenes comes after the scene", [&] { world.DontDestroyOnLoad(b); }},
      {"retagged while active, and while inactive",
       [&] {
         a.SetTag("Boss");
         // The tag is changed while Kid is inactive and so absent from the results; switching it
         // back on must list it under the new tag.
         kid.SetActive(false);
         kid.SetTag("Enemy");
         kid.SetActive(true);
       }},
      {"a component added, one destroyed",
       [&] {
         b.AddComponent<Recorder>();
         world.Destroy(*a.GetComponent<BoxCollider2D>());
         // Destroy takes effect only at the end of a frame, so one is run here to have the
         // collider gone before the comparison.
         world.Frame(kFrame);
       }},
      {"a tagged object destroyed", [&] { world.DestroyImmediate(*late); }},
      {"a kind of component not met before, after its base was asked for",
       [&] { b.AddComponent<Lifetime>()->seconds = 100; }},
      {"a parent switched off hides its children", [&] { a.SetActive(false); }},
  };
  for (const Change& change : changes) {
    change.make();
    for (std::string_view tag : {"Enemy", "Boss", "Untagged"}) {
      const std::vector<GameObject*> walked = walkTagged(tag);
      EXPECT_EQ(world.FindGameObjectsWithTag(tag), walked) << change.what << ": " << tag;
      // The single look-up must return the first match in scene order, not just any match, and
      // null when there is none.
      EXPECT_EQ(world.FindWithTag(tag), walked.empty() ? nullptr : walked.front()) << change.what << ": " << tag;
      EXPECT_EQ(world.CountActiveWithTag(tag), static_cast<int>(walked.size())) << change.what << ": " << tag;
    }
    for (const TypeInfo* type :
         {&Collider2D::StaticType(), &BoxCollider2D::StaticType(), &Recorder::StaticType(), &Component::StaticType()}) {
      const std::vector<Component*> walked = walkTyped(*type);
      EXPECT_EQ(world.FindObjectsOfType(*type), walked) << change.what << ": " << type->name;
      EXPECT_EQ(world.FindObjectOfType(*type), walked.empty() ? nullptr : walked.front())
          << change.what << ": " << type->name;
      EXPECT_EQ(world.CountActiveOfType(*type), static_cast<int>(walked.size())) << change.what << ": " << type->name;
    }
  }
}

}  // namespace
