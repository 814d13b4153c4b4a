// Templates and scenes from JSON, and the errors that name what is wrong.
#include <gtest/gtest.h>

#include "engine/core/Loader.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "tests/engine/CoreTestTypes.h"
#include "tests/engine/TestAssets.h"

using namespace engine;
using enginetest::Recorder;
using enginetest::TestAssets;

namespace {

// Each test writes its JSON through assets, builds it into world, and then looks either at the
// finished objects or at the LoadError that was thrown. gtest constructs a new fixture for each
// test, so files and objects do not carry over from one to the next. The world is declared last
// and is therefore destroyed first, while assets still exists.
class LoaderTest : public ::testing::Test {
 protected:
  TestAssets assets;
  World world;
};

TEST_F(LoaderTest, BuildsNestedTemplatesWithOverridesAndReferences) {
  // Label lies in a subfolder, yet Hit asks for plain "Label" below, so the lookup has to go by
  // file name and not by the path under templates.
  assets.Write("templates/parts/Label.json",
               R"({"name": "Label", "position": [0, 0.5], "components": [{"type": "Recorder", "label": "coin"}]})");
  // The component names Body/Eye and Tag before "children" has introduced them, so references can
  // be filled in only once the whole tree stands. A path counts from Hit, and "." is Hit itself.
  // The object form of a reference adds the component type to look for.
  assets.Write("templates/Hit.json", R"({
    "name": "Hit", "tag": "Effect", "layer": 3, "position": [1, 2, 0], "rotation": 90, "scale": [2, 2, 1],
    "components": [{"type": "Recorder", "speed": 2.5, "other": "Body/Eye", "peer": {"path": "Tag", "type": "Recorder"},
                    "list": [".", "Body"]}],
    "children": [
      {"name": "Body", "children": [{"name": "Eye", "active": false}]},
      {"template": "Label", "name": "Tag", "override": {"position": [0, 1], "components": {"Recorder": {"label": "gold"}}}}
    ]})");
  // The position passed here wins over the file's [1, 2, 0], as the check of (5, 6, 0) below
  // shows.
  GameObject* hit = engine::Instantiate(world, "Hit", Vec3{5, 6, 0}, 0);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->tag, "Effect");
  EXPECT_EQ(hit->layer, 3);
  EXPECT_EQ(hit->transform().position(), (Vec3{5, 6, 0}));
  auto* rec = hit->GetComponent<Recorder>();
  EXPECT_FLOAT_EQ(rec->speed, 2.5f);
  // Eye is inactive, so both the reference and FindPath must reach objects that are switched off.
  EXPECT_EQ(rec->other.get(), world.FindPath("Hit/Body/Eye"));
  EXPECT_FALSE(rec->other->activeSelf());
  GameObject* tag = world.FindPath("Hit/Tag");
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(rec->peer.get(), tag->GetComponent<Recorder>());
  // An override changes just the fields it names in the component the template already has: "coin"
  // becomes "gold". Its two-number position [0, 1] replaces [0, 0.5] and leaves z at 0.
  EXPECT_EQ(tag->GetComponent<Recorder>()->label, "gold");
  EXPECT_EQ(tag->transform().localPosition(), (Vec3{0, 1, 0}));
  ASSERT_EQ(rec->list.size(), 2u);
  EXPECT_EQ(rec->list[0].get(), hit);
  EXPECT_EQ(hit->sourceTemplate(), "Hit");
}

// An override that rebuilds a list of references must leave nothing of the
// template's own list pending (it would fill freed memory; the asan run sees it).
TEST_F(LoaderTest, AnOverriddenListOfReferencesKeepsOnlyItsNewEntries) {
  assets.Write("templates/Box.json", R"({"name": "Box", "components": [{"type": "Recorder", "list": ["A"]}],
                                        "children": [{"name": "A"}, {"name": "B"}]})");
  // The template's own "A" is read from Box, but these paths are read from Shelf, the root of the
  // file that writes the override, although Box holds the component. Hence "Box/B" and not "B".
  assets.Write("templates/Shelf.json", R"({"name": "Shelf", "children": [{"template": "Box", "name": "Box",
    "override": {"components": {"Recorder": {"list": ["Box/B", "Box/A", "Box"]}}}}]})");
  GameObject* shelf = engine::Instantiate(world, "Shelf", Vec3{0, 0, 0}, 0);
  ASSERT_NE(shelf, nullptr);
  auto* rec = world.FindPath("Shelf/Box")->GetComponent<Recorder>();
  // Three entries and not four: the new list replaces the template's single "A" and is not
  // appended to it. The assert also guards the indexing below.
  ASSERT_EQ(rec->list.size(), 3u);
  EXPECT_EQ(rec->list[0].get(), world.FindPath("Shelf/Box/B"));
  EXPECT_EQ(rec->list[1].get(), world.FindPath("Shelf/Box/A"));
  EXPECT_EQ(rec->list[2].get(), world.FindPath("Shelf/Box"));
}

// A scene has several roots and no common parent, so the first part of a path names a root.
// Manager points into Canvas, which comes later in the file, so scene references too must wait
// until all the roots are built.
TEST_F(LoaderTest, ScenePathsStartAtARootObject) {
  assets.Write("scenes/S.json", R"({"objects": [
      {"name": "Manager", "components": [{"type": "Recorder", "other": "Canvas/Panel"}]},
      {"name": "Canvas", "children": [{"name": "Panel"}]}]})");
  engine::SceneManager::LoadSceneNow(world, "S");
  EXPECT_EQ(world.FindPath("Manager")->GetComponent<Recorder>()->other.get(), world.FindPath("Canvas/Panel"));
}

// One row of the error table. The text in what also becomes the gtest case name, with everything
// but letters and digits turned into underscores, so two rows must still differ after that change.
struct BadCase {
  const char* what;
  const char* json;
  std::vector<std::string> mentions;  // each must appear in the message
};

class LoaderErrorTest : public ::testing::TestWithParam<BadCase> {};

// Also: nothing of the failed build stays in the world, and the world stops
// at the end of its next frame with the same message, whoever caught it.
TEST_P(LoaderErrorTest, NamesFileObjectAndFieldAndLeavesNothingBehind) {
  TestAssets assets;
  World world;
  assets.Write("templates/Broken.json", GetParam().json);
  // Several cases use Fine as a valid template without components. It has to exist, or they would
  // fail for a missing template and not for the mistake they are about.
  assets.Write("templates/Fine.json", R"({"name": "Fine"})");
  std::string message;
  try {
    engine::Instantiate(world, "Broken");
    // FAIL returns from the test body, so the checks below run only after a LoadError has been
    // caught.
    FAIL() << "expected a load error for " << GetParam().what;
  } catch (const LoadError& e) {
    message = e.what();
    for (const auto& m : GetParam().mentions) EXPECT_NE(message.find(m), std::string::npos) << message;
  }
  // This includes objects that were finished before the mistake was met, such as R itself when its
  // child Kid has the unknown type.
  EXPECT_EQ(world.objectCount(), 0u);
  // Under ASan a freed component left in the update list is a use after free here.
  try {
    world.Frame(1.0 / 60);
    ADD_FAILURE() << "the frame after a failed build went on";
  } catch (const LoadError& e) {
    EXPECT_EQ(e.what(), message);
  }
}

// The numbers probe different limits. -1e400 is beyond a double (about 1.8e308), so it has to fail
// as JSON. 1e30 fits even a float, yet the loader refuses it by a bound of its own. 4294967296 is
// 2^32 and would turn into 0 if it were cut to 32 bits. The misspelt "Fien" must be reported
// although no child uses it, since otherwise the defaults would silently do nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoaderErrorTest,
    ::testing::Values(
        BadCase{"unknown type",
                R"({"name": "R", "children": [{"name": "Kid", "components": [{"type": "Nope"}]}]})",
                {"Broken.json", "R/Kid", "Nope"}},
        BadCase{"unknown field",
                R"({"name": "R", "components": [{"type": "Recorder", "sped": 1}]})",
                {"Broken.json", "R", "sped"}},
        BadCase{"wrong value type",
                R"({"name": "R", "components": [{"type": "Recorder", "speed": "fast"}]})",
                {"Broken.json", "R", "Recorder.speed", "number"}},
        BadCase{"int given a float",
                R"({"name": "R", "components": [{"type": "Recorder", "ticks": 1.5}]})",
                {"Recorder.ticks", "int"}},
        BadCase{"dangling path",
                R"({"name": "R", "components": [{"type": "Recorder", "other": "Missing/Eye"}]})",
                {"Broken.json", "R", "Recorder.other", "Missing/Eye"}},
        BadCase{"reference of the wrong type",
                R"({"name": "R", "components": [{"type": "Recorder", "peer": "Kid"}], "children": [{"name": "Kid"}]})",
                {"Recorder.peer", "has no Recorder"}},
        BadCase{
            "missing template", R"({"name": "R", "children": [{"template": "Ghost"}]})", {"Broken.json", "R", "Ghost"}},
        BadCase{"unknown object key", R"({"name": "R", "colour": 1})", {"Broken.json", "colour"}},
        BadCase{"template containing itself",
                R"({"name": "R", "children": [{"template": "Broken"}]})",
                {"contains itself"}},
        BadCase{"override of a missing component",
                R"({"name": "R", "children": [{"template": "Fine", "override": {"components": {"Recorder": {}}}}]})",
                {"Broken.json", "Recorder"}},
        BadCase{"not JSON", R"({"name": )", {"Broken.json", "JSON"}},
        BadCase{"a number beyond a double",
                R"({"name": "R", "components": [{"type": "Recorder", "speed": -1e400}]})",
                {"Broken.json", "JSON"}},
        BadCase{"a type that is not a name",
                R"({"name": "R", "children": [{"name": "Kid", "components": [{"type": "Recorder"}, {"type": 12}]}]})",
                {"Broken.json", "R/Kid", "type"}},
        BadCase{"an absurd number",
                R"({"name": "R", "components": [{"type": "Recorder", "speed": 1e30}]})",
                {"Broken.json", "R", "Recorder.speed", "finite number"}},
        BadCase{"an int beyond an int",
                R"({"name": "R", "components": [{"type": "Recorder", "ticks": 4294967296}]})",
                {"Broken.json", "R", "Recorder.ticks", "int"}},
        BadCase{"an absurd position", R"({"name": "R", "position": [0, 1e30]})", {"Broken.json", "R", "position"}},
        BadCase{"instance defaults for a template that does not exist",
                R"({"name": "R", "instanceDefaults": {"Fien": {}}, "children": [{"template": "Fine"}]})",
                {"Broken.json", "R", "instanceDefaults.Fien", "Fien"}},
        BadCase{"instance defaults with a field their template lacks",
                R"({"name": "R", "instanceDefaults": {"Fine": {"components": {"Recorder": {"speed": 2}}}},
                    "children": [{"template": "Fine", "name": "F"}]})",
                {"Broken.json", "R/F", "instanceDefaults Fine", "Recorder"}},
        BadCase{"an absurd override",
                R"({"name": "R", "children": [{"template": "Fine", "override": {"rotation": 1e300}}]})",
                {"Broken.json", "rotation"}}),
    [](const auto& info) {
      // gtest accepts only letters, digits and underscores in a case name, so "unknown type"
      // becomes "unknown_type".
      std::string n = info.param.what;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// A level states each kind's tuning once: the defaults reach every instance of that template
// below the object that gives them, the instance's own override still wins, and a template's
// own file is out of their reach.
TEST_F(LoaderTest, InstanceDefaultsTuneEveryInstanceBelowAndTheInstanceOverrideWins) {
  assets.Write("templates/Mote.json",
               R"({"name": "Mote", "components": [{"type": "Recorder", "speed": 1, "label": "plain"}]})");
  assets.Write("templates/Pair.json", R"({"name": "Pair", "children": [{"template": "Mote", "name": "Inner"}]})");
  // A takes speed 4 and "tuned" from Level. B takes the same and then its own speed 7, keeping
  // "tuned". Inner is written in Pair's file and stays at 1 and "plain". Closer's defaults for
  // Mote replace Level's as a whole and are not merged with them, so C has "near" but falls back
  // to the template's speed 1, not 4.
  assets.Write("templates/Level.json", R"({"name": "Level",
    "instanceDefaults": {"Mote": {"components": {"Recorder": {"speed": 4, "label": "tuned"}}}},
    "children": [
      {"name": "Wave", "children": [
        {"template": "Mote", "name": "A"},
        {"template": "Mote", "name": "B", "override": {"components": {"Recorder": {"speed": 7}}}}]},
      {"template": "Pair", "name": "Pair"},
      {"name": "Closer", "instanceDefaults": {"Mote": {"components": {"Recorder": {"label": "near"}}}},
       "children": [{"template": "Mote", "name": "C"}]}]})");
  ASSERT_NE(engine::Instantiate(world, "Level", Vec3{0, 0, 0}, 0), nullptr);
  struct Expect {
    const char* path;
    float speed;
    const char* label;
  };
  for (const Expect& e : {Expect{"Level/Wave/A", 4, "tuned"}, Expect{"Level/Wave/B", 7, "tuned"},
                          Expect{"Level/Pair/Inner", 1, "plain"}, Expect{"Level/Closer/C", 1, "near"}}) {
    GameObject* go = world.FindPath(e.path);
    ASSERT_NE(go, nullptr) << e.path;
    EXPECT_FLOAT_EQ(go->GetComponent<Recorder>()->speed, e.speed) << e.path;
    EXPECT_EQ(go->GetComponent<Recorder>()->label, e.label) << e.path;
  }
}

// A scene without a file raises the same exception type as a broken template, so one handler can
// serve both.
TEST_F(LoaderTest, AMissingSceneIsALoadError) {
  EXPECT_THROW(engine::SceneManager::LoadSceneNow(world, "Nowhere"), LoadError);
}

TEST_F(LoaderTest, TemplatesAreCachedAfterTheFirstLoad) {
  assets.Write("templates/Once.json", R"({"name": "Once"})");
  engine::Instantiate(world, "Once");
  // With the file gone, the second Instantiate can succeed only from what the first one kept in
  // memory.
  std::filesystem::remove(assets.root() + "/templates/Once.json");
  EXPECT_NE(engine::Instantiate(world, "Once"), nullptr);
}

}  // namespace
