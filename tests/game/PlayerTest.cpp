// The witch and her fire: the outfit from the stored keys, pick-ups, the fire
// patterns, fingers and slow motion, the projectile pool and its flight, the
// hit effects, and the protected phase after a resume.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Loader.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchSteering.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/storage/Prefs.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/play/player/Fire.h"
#include "game/play/player/FirePooling.h"
#include "game/play/player/HitsPooling.h"
#include "game/play/player/PlayerController.h"
#include "game/play/player/TouchEvents.h"
#include "game/play/ui/PlayUIManager.h"
#include "tests/game/PlaySceneFixture.h"

using engine::FingerPhase;
using engine::GameObject;
using engine::Physics2D;
using engine::Prefs;
using engine::Vec3;
using game::FirePooling;
using game::HitsPooling;
using game::PlayerController;
using json = nlohmann::json;

namespace {

// A projectile that stays where it is launched, so a volley can be counted.
constexpr const char* kStillFire = R"({"name": "SimpleFire", "tag": "Fire", "layer": 10,
  "components": [{"type": "BoxCollider2D", "size": [0.2, 0.2]}, {"type": "Fire", "Speed": 0}]})";
constexpr const char* kShortBlip = R"({"kind": "effect", "volume": 0.4, "layers": [{"wave": "sine", "freq": 880,
  "envelope": {"attack": 0.004, "decay": 0.04, "sustain": 0, "release": 0.02}}]})";
// The same still projectile under a second template name; Speed 0 keeps a shot made from either
// template where it was launched, so it stays countable.
constexpr const char* kGrownFire = R"({"name": "Fire", "tag": "Fire", "layer": 10,
  "components": [{"type": "BoxCollider2D", "size": [0.2, 0.2]}, {"type": "Fire", "Speed": 0}]})";

// The launch points are children of the witch: point i of pattern n at (1, i).
json WitchTemplate() {
  // The order in which children are pushed here is the order ActiveChildren() reports, and the
  // outfit test compares whole lists: hats, clothes, stockings, shoes, broom.
  json children = json::array();
  json pc = {{"type", "PlayerController"},
             {"ResumeParticlesObj", "Aura"},
             {"FirePickUpP", "Sparkle"},
             {"_1BulletPoint", "P1"}};
  children.push_back({{"name", "P1"}, {"position", {1, 0, 0}}});
  // For n = 3 this adds a child Pattern3 holding Point1 to Point3 at (1, 1), (1, 2), (1, 3),
  // turned 5, 10 and 15 degrees, and sets _3BulletPoint to the paths "Pattern3/Point1" to
  // "Pattern3/Point3". Each point has its own place and angle, so a shot launched from the wrong
  // one is noticed. Pattern one is the single child P1.
  for (int n = 2; n <= 7; ++n) {
    json points = json::array(), refs = json::array();
    for (int i = 1; i <= n; ++i) {
      points.push_back({{"name", "Point" + std::to_string(i)}, {"position", {1, i, 0}}, {"rotation", 5 * i}});
      refs.push_back("Pattern" + std::to_string(n) + "/Point" + std::to_string(i));
    }
    children.push_back({{"name", "Pattern" + std::to_string(n)}, {"children", points}});
    pc["_" + std::to_string(n) + "BulletPoint"] = refs;
  }
  // Adds `count` hidden children named prefix1, prefix2 and so on, and stores their names in the
  // controller's field. They all start inactive, so a piece found active later was switched on by
  // the code under test.
  auto wardrobe = [&](const char* field, const char* prefix, int count) {
    json refs = json::array();
    for (int i = 1; i <= count; ++i) {
      std::string name = prefix + std::to_string(i);
      children.push_back({{"name", name}, {"active", false}});
      refs.push_back(name);
    }
    pc[field] = refs;
  };
  wardrobe("WitchHats", "Hat", 8);
  wardrobe("WitchClothes", "Clothes", 8);
  wardrobe("WitchStockings", "Stocking", 8);
  wardrobe("WitchShoes", "Shoe", 8);
  wardrobe("WitchBroom", "Broom", 3);
  children.push_back({{"name", "Aura"}, {"active", false}});
  children.push_back({{"name", "Sparkle"}, {"active", false}});
  // Layer 8 is the witch's side of the pair (8, 9) that the protected phase tests query. Her
  // TouchSteering speed of 5 differs from the stored 8 in the speed test, so the two can't be
  // confused.
  return {{"name", "Witch"},
          {"tag", "Player"},
          {"layer", 8},
          {"position", {-6, 0, 0}},
          {"components",
           {{{"type", "BoxCollider2D"}, {"size", {1, 1}}},
            {{"type", "Rigidbody2D"}, {"bodyType", "Kinematic"}},
            pc,
            {{"type", "TouchSteering"}, {"speed", 5}}}},
          {"children", children}};
}

// A strip of interface along the top of the screen (design y 0 to 200).
constexpr const char* kTopBar = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "Bar", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
    "pivot": [0.5, 1], "sizeDelta": [0, 200]}, {"type": "Image"}]}]}]})";
// Design coordinates with y counted from the top: 900 lies well below the bar's 0 to 200, while
// kOnBar's 100 lies inside it.
constexpr engine::Vec2 kOnPlay{600, 900};
constexpr engine::Vec2 kOnBar{960, 100};

// The constructor only writes templates and the fire key; nothing is built until a test calls
// BuildPlay(). That leaves room to store other keys first, which the witch and her fire then pick
// up as they are created.
class PlayerTest : public gametest::PlaySceneFixture {
 protected:
  PlayerTest() {
    // The instance is static and outlives a test's world, so it is cleared both before and after
    // each test.
    game::SoundManager::instance.reset();
    assets.Write("templates/SimpleFire.json", kStillFire);
    assets.Write("templates/Fire.json", kGrownFire);
    assets.Write("templates/Witch.json", WitchTemplate().dump());
    assets.Write(
        "templates/FirePickUp.json",
        R"({"name": "FirePickUp", "tag": "PickUpFire", "layer": 11, "components": [{"type": "CircleCollider2D"}]})");
    assets.Write(
        "templates/CoinPickUp.json",
        R"({"name": "CoinPickUp", "tag": "PickUpCoin", "layer": 11, "components": [{"type": "CircleCollider2D"}]})");
    assets.Write("audio/SimpleFireSfx.json", kShortBlip);
    Prefs::SetString("CurrentWitchFire", "SimpleFire");
  }
  ~PlayerTest() override { game::SoundManager::instance.reset(); }
  // Lets one test call BuildPlay() several times: the static instances of the previous build are
  // dropped before new objects take their place.
  static void ResetInstances() {
    ResetPlayInstances();
    game::SoundManager::instance.reset();
  }

  // The play scene's parts this Part touches: the interface with its play
  // panel, the effect sound, the witch, and her fire with the touch input.
  void BuildPlay(int fireAmount = 60, bool grow = false, int maxGrow = 0) {
    BuildInterface();
    BuildSound();
    witchObject = engine::Instantiate(world, "Witch");
    witch = witchObject->GetComponent<PlayerController>();
    auto& systems = world.CreateObject("PlayerSystems");
    // The object stays inactive while components are added and the pool fields are set. Switching
    // it on wakes them with those values; on an active object the pool could wake before
    // FireAmount and the growth settings are in place.
    systems.SetActive(false);
    fire = systems.AddComponent<FirePooling>();
    fire->FireAmount = fireAmount;
    fire->isPoolGrow = grow;
    fire->maxGrowAmount = maxGrow;
    systems.AddComponent<game::TouchEvents>();
    hits = systems.AddComponent<HitsPooling>();
    systems.SetActive(true);
    Frames(1);
  }
  // Must run before anything fires. The Sfx source is kept in `sfx` because its clip name is how
  // the tests tell whether a volley sounded. The manager is assembled inactive so that it wakes
  // with its source and clip name set.
  void BuildSound() {
    auto& go = world.CreateObject("SoundManager");
    go.SetActive(false);
    sfx = world.CreateObject("Sfx", &go).AddComponent<engine::AudioSource>();
    auto* sound = go.AddComponent<game::SoundManager>();
    sound->SfxAudioSource = sfx;
    sound->SimpleFireSfx = "SimpleFireSfx";
    go.SetActive(true);
  }

  // Only queues the event; it is handled when frames run, so each call is followed by Frames() or
  // RunFor() before anything is checked.
  void Finger(FingerPhase phase, int id, engine::Vec2 at) { engine::InputSystem::Of(world).QueueFinger(phase, id, at); }
  // Counts the active entries of the pool. Inactive ones are free for the next launch, and empty
  // references are skipped.
  int Flying() const {
    int n = 0;
    for (const auto& f : fire->FireToPooledsList)
      if (f && f->activeSelf()) ++n;
    return n;
  }
  // Switching a projectile off is what returns it to the pool. Afterwards every entry is free, so
  // the next launches take them from the front of the list.
  void ReturnAllFire() {
    for (const auto& f : fire->FireToPooledsList)
      if (f) f->SetActive(false);
  }
  // Looks at direct children only and at their own active flag, so the points inside the pattern
  // holders are not listed.
  std::vector<std::string> ActiveChildren() const {
    std::vector<std::string> names;
    for (engine::Transform* child : witchObject->transform().children())
      if (child->gameObject().activeSelf()) names.push_back(child->gameObject().name);
    return names;
  }
  // Spawns the pick-up right on the witch so that their colliders overlap, then gives the contact
  // two frames to be found and handled.
  void DropAtWitch(const char* pickUp) {
    engine::Instantiate(world, pickUp, witchObject->transform().position());
    Frames(2);
  }

  // These point at objects the world owns. They are null until BuildPlay() and are replaced by
  // each further call.
  engine::AudioSource* sfx = nullptr;
  GameObject* witchObject = nullptr;
  PlayerController* witch = nullptr;
};

// ---------------------------------------------------------------- dressing

struct OutfitCase {
  const char* what;
  bool firstRun;  // the stored keys as a first run writes them
  int hat, clothes, stocking, shoe;
  const char* broom;
  std::vector<std::string> shown;  // the witch's active children besides the launch points
};

class OutfitTest : public PlayerTest, public ::testing::WithParamInterface<OutfitCase> {};

TEST_P(OutfitTest, TheStoredOutfitAndBroomAreShown) {
  const OutfitCase& c = GetParam();
  if (c.firstRun) {
    // The manager must wake before the witch is built, because it writes the keys she reads. The
    // case's own numbers are not stored here.
    world.CreateObject("GameManager").AddComponent<game::GameManager>();
  } else {
    Prefs::SetInt("CurrentHat", c.hat);
    Prefs::SetInt("CurrentClothes", c.clothes);
    Prefs::SetInt("CurrentStocking", c.stocking);
    Prefs::SetInt("CurrentShoe", c.shoe);
    Prefs::SetString("CurrentBroom", c.broom);
  }
  BuildPlay();
  std::vector<std::string> shown;
  // rfind with position 0 matches only at the start, so this is a prefix test. It drops P1 and
  // Pattern2 to Pattern7; no wardrobe name begins with P.
  for (const std::string& name : ActiveChildren())
    if (name.rfind("P", 0) != 0) shown.push_back(name);  // the launch points are always there
  EXPECT_EQ(shown, c.shown) << c.what;
}

// Numbers count from 1, so hat 3 shows Hat3. Brooms are stored by name: BrownBroom is Broom1,
// SilverBroom Broom2 and GoldBroom Broom3. An unknown name, or a number outside 1 to 8 such as 0
// or 9, shows nothing for that slot and leaves the other slots as they are.
INSTANTIATE_TEST_SUITE_P(
    Wardrobe, OutfitTest,
    ::testing::Values(
        OutfitCase{"first run", true, 0, 0, 0, 0, "", {"Hat1", "Clothes1", "Stocking1", "Shoe1", "Broom1"}},
        OutfitCase{
            "bought items", false, 3, 8, 5, 2, "GoldBroom", {"Hat3", "Clothes8", "Stocking5", "Shoe2", "Broom3"}},
        OutfitCase{
            "silver broom", false, 1, 1, 1, 1, "SilverBroom", {"Hat1", "Clothes1", "Stocking1", "Shoe1", "Broom2"}},
        OutfitCase{"unknown broom", false, 8, 2, 2, 8, "PurpleBroom", {"Hat8", "Clothes2", "Stocking2", "Shoe8"}},
        OutfitCase{"numbers off the list", false, 0, 9, 2, 2, "BrownBroom", {"Stocking2", "Shoe2", "Broom1"}}));

TEST_F(PlayerTest, TheStoredSpeedReachesTheSteering) {
  Prefs::SetInt("CurrentWitchSpeed", 8);
  BuildPlay();
  EXPECT_EQ(witch->speed, 8);
  EXPECT_FLOAT_EQ(witchObject->GetComponent<engine::TouchSteering>()->speed, 8);
  EXPECT_EQ(witch->rb.get(), witchObject->GetComponent<engine::Rigidbody2D>());
}

// ---------------------------------------------------------------- pick-ups and patterns

TEST_F(PlayerTest, FirePickUpsGrowThePatternToSevenAndEachVolleyUsesIt) {
  BuildPlay(100);
  // The witch starts with pattern 2 and each pick-up adds one, up to 7; the sixth and seventh
  // pick-ups change nothing.
  const int expected[] = {2, 3, 4, 5, 6, 7, 7, 7};  // after 0, 1, 2 ... 7 pick-ups
  for (int pickUps = 0; pickUps < 8; ++pickUps) {
    if (pickUps > 0) DropAtWitch("FirePickUp");
    EXPECT_EQ(world.CountActiveWithTag("PickUpFire"), 0) << "taken and gone";
    ASSERT_EQ(fire->CurrentTotalFiring, expected[pickUps]) << pickUps << " pick-ups";
    // The still projectiles of the previous volley would otherwise be counted again by Flying().
    ReturnAllFire();
    fire->Firing();
    EXPECT_EQ(Flying(), expected[pickUps]) << pickUps << " pick-ups";
  }
  // The last volley left one projectile on each point of pattern 7, turned like it.
  std::vector<GameObject*> points = witch->BulletPoints(7);
  ASSERT_EQ(points.size(), 7u);
  for (size_t i = 0; i < points.size(); ++i) {
    // Entry i belongs to point i because the pool was emptied before the volley and hands out its
    // first free entry each time. Speed 0 has kept the shot on its point.
    GameObject* shot = fire->FireToPooledsList[i].get();
    EXPECT_EQ(shot->transform().position(), points[i]->transform().position()) << i;
    EXPECT_FLOAT_EQ(shot->transform().rotation(), points[i]->transform().rotation()) << i;
  }
}

// The second pick-up still adds to the pattern, 2 + 1 + 1 = 4, but does not restart the sparkle's
// second. At the end the first pick-up is a little over one second old and the second only about
// half a second, yet the sparkle is already hidden.
TEST_F(PlayerTest, TwoFirePickUpsInASecondGrowByTwoAndTheSparkleEndsAfterTheFirst) {
  BuildPlay();
  DropAtWitch("FirePickUp");
  RunFor(0.5);
  DropAtWitch("FirePickUp");
  EXPECT_EQ(fire->CurrentTotalFiring, 4);
  EXPECT_TRUE(witch->FirePickUpP->activeSelf());
  RunFor(0.5);  // one second after the first pick-up
  EXPECT_FALSE(witch->FirePickUpP->activeSelf());
}

struct ContactCase {
  const char* tag;
  int coins;
  int pattern;
  bool taken;
};

TEST_F(PlayerTest, OnlyPickUpsChangeAnythingWhenTheyTouchHer) {
  BuildPlay();
  const ContactCase cases[] = {
      {"PickUpCoin", 1, 2, true}, {"Enemy", 0, 2, false}, {"Fire", 0, 2, false}, {"Untagged", 0, 2, false}};
  for (const ContactCase& c : cases) {
    GameObject& other = world.CreateObject(std::string("Other") + c.tag);
    other.tag = c.tag;
    // The same layer as the real pick-ups, so the cases differ only by tag.
    other.layer = 11;
    other.transform().SetPosition(witchObject->transform().position());
    other.AddComponent<engine::BoxCollider2D>();
    // The reference turns empty once the object is destroyed, which is how `taken` is checked;
    // using `other` itself after that would be invalid.
    engine::Ref<GameObject> ref = &other;
    Frames(2);
    EXPECT_EQ(ui->totalCoins(), c.coins) << c.tag;
    EXPECT_EQ(fire->CurrentTotalFiring, c.pattern) << c.tag;
    EXPECT_EQ(!ref, c.taken) << c.tag;
    EXPECT_TRUE(witchObject->activeSelf()) << c.tag;
    // An object that was not taken would go on touching her during the next case.
    if (ref) world.DestroyImmediate(*ref);
    // Brings the coins back to zero, so each row can state its own count rather than a running
    // sum.
    ui->UpdateCoins(-ui->totalCoins());
  }
}

// ---------------------------------------------------------------- fingers and slow motion

TEST_F(PlayerTest, TwoFingersFireTwiceAsOftenAndLiftingEitherStopsBoth) {
  // The projectiles stand still and don't return, so the pool must hold both seconds together:
  // about 20 with one finger plus 40 with two, well under 200.
  BuildPlay(200);
  Finger(FingerPhase::Began, 1, kOnPlay);
  RunFor(1);
  int oneFinger = Flying();
  EXPECT_NEAR(oneFinger, 20, 2);  // ten volleys of pattern 2
  Finger(FingerPhase::Began, 2, kOnPlay + engine::Vec2{100, 0});
  RunFor(1);
  // The second finger adds its own series of volleys: about twenty volleys of two in this second
  // instead of ten. The allowance of 4 is two volleys.
  EXPECT_NEAR(Flying() - oneFinger, 40, 4);
  Finger(FingerPhase::Ended, 2, kOnPlay + engine::Vec2{100, 0});
  Frames(1);
  EXPECT_FALSE(fire->IsInvoking("Firing"));
  int stopped = Flying();
  RunFor(0.5);
  EXPECT_EQ(Flying(), stopped);
  // Finger 1 is still down here, yet lifting finger 2 has ended the fire and brought on slow
  // motion.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
}

// The time scale tells which events were acted on: a press on the play area sets 1, a lift that
// counts sets 0.5, and the 0.25 set before each case survives if neither happened.
struct UiFingerCase {
  const char* what;
  engine::Vec2 down, up;
  bool firingWhileDown, firingAfterUp;
  float scaleAfterUp;
};

TEST_F(PlayerTest, AFingerDownOnTheInterfaceDoesNotFireAndTheFiringFingerAlwaysEndsIt) {
  BuildPlay();
  engine::Loader::LoadSceneJson(world, json::parse(kTopBar), "fixture.json");
  // A lift counts when it is off the interface or when the finger was the one firing. So a finger
  // that went down on the play area ends the fire even over the bar, while one that both went down
  // and came up on the bar leaves 0.25 alone.
  const UiFingerCase cases[] = {
      {"down and up on the play area", kOnPlay, kOnPlay, true, false, 0.5f},
      {"down on a button", kOnBar, kOnBar, false, false, 0.25f},
      {"lifted over a button", kOnPlay, kOnBar, true, false, 0.5f},
      {"down on a button, lifted on the play area", kOnBar, kOnPlay, false, false, 0.5f},
  };
  for (const UiFingerCase& c : cases) {
    // Cases share one scene, so repeating fire left from an earlier one must not pass for this
    // one's.
    fire->CancelInvoke("Firing");
    engine::Time::SetTimeScale(0.25f);
    Frames(1);
    Finger(FingerPhase::Began, 1, c.down);
    Frames(2);
    EXPECT_EQ(fire->IsInvoking("Firing"), c.firingWhileDown) << c.what;
    Finger(FingerPhase::Ended, 1, c.up);
    Frames(2);
    EXPECT_EQ(fire->IsInvoking("Firing"), c.firingAfterUp) << c.what;
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.scaleAfterUp) << c.what;
  }
}

TEST_F(PlayerTest, LiftingGivesHalfSpeedInPlayAndAFreezeBehindAHiddenPlayPanel) {
  BuildPlay();
  struct {
    bool panelShown;
    // The scale expected after the lift. While the finger is down it is 1 in both cases, even with
    // the panel hidden.
    float scale;
  } cases[] = {{true, 0.5f}, {false, 0}};
  for (auto c : cases) {
    ui->PlayPanel->SetActive(c.panelShown);
    Finger(FingerPhase::Began, 1, kOnPlay);
    Frames(2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    Finger(FingerPhase::Ended, 1, kOnPlay);
    Frames(2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.scale) << "play panel shown: " << c.panelShown;
  }
}

// ---------------------------------------------------------------- the pool and the flight

struct PoolCase {
  // A volley takes as many free entries as the pattern has points, and still counts as fired when
  // there are too few. `maxGrow` limits the size of the whole pool, not the number of entries
  // added.
  const char* what;
  int amount;
  bool grow;
  int maxGrow;
  int pattern;
  std::vector<int> flyingAfterEachVolley;
};

TEST_F(PlayerTest, AVolleyFiresWhatThePoolHoldsAndAlwaysSounds) {
  // Nothing is returned between volleys, so the counts add up. For "grows to four", the first
  // volley uses 2 of 3, the second takes the third and one new entry, and the third finds none. A
  // limit of 2 under a pool of 3 allows no growth, and pattern 8 has no points, so it sounds
  // without launching.
  const PoolCase cases[] = {
      {"pool of three", 3, false, 0, 2, {2, 3, 3}},
      {"grows to four", 3, true, 4, 2, {2, 4, 4}},
      {"growth capped below the pool", 3, true, 2, 2, {2, 3, 3}},
      {"empty pool", 0, false, 0, 2, {0, 0}},
      {"no such pattern", 10, false, 0, 8, {0, 0}},
      {"pattern one", 10, false, 0, 1, {1, 2}},
  };
  for (const PoolCase& c : cases) {
    ResetInstances();
    BuildPlay(c.amount, c.grow, c.maxGrow);
    fire->CurrentTotalFiring = c.pattern;
    for (size_t v = 0; v < c.flyingAfterEachVolley.size(); ++v) {
      // Cleared before each volley, so the name found afterwards was set by this one.
      sfx->clip.clear();
      fire->Firing();
      EXPECT_EQ(Flying(), c.flyingAfterEachVolley[v]) << c.what << ", volley " << v + 1;
      EXPECT_EQ(sfx->clip, "SimpleFireSfx") << c.what << ", volley " << v + 1;
    }
  }
}

// Firing() is called directly here, so the stop holds inside the volley itself and not just for
// the repeating call.
TEST_F(PlayerTest, FireComboStopsEveryVolleyAndItsSound) {
  BuildPlay();
  fire->FireCombo();
  sfx->clip.clear();
  fire->Firing();
  EXPECT_EQ(Flying(), 0);
  EXPECT_EQ(sfx->clip, "");
}

TEST_F(PlayerTest, ProjectilesGoBackToThePoolOnlyOncePastTheRightEdge) {
  BuildPlay(4);
  // At speed 15 a shot covers 37.5 units in 2.5 seconds. At 60 degrees that is 18.75 to the right,
  // past 14; at 95 degrees it drifts about 3 to the left while climbing far out of view, and still
  // stays active.
  struct {
    float rotation;
    bool flyingAfter;
  } cases[] = {{0, false}, {60, false}, {180, true}, {95, true}};
  for (auto c : cases) {
    ReturnAllFire();
    fire->ins({0, 0, 0}, c.rotation);
    GameObject* shot = fire->FireToPooledsList[0].get();  // the first free one
    ASSERT_TRUE(shot->activeSelf());
    shot->GetComponent<game::Fire>()->Speed = 15;
    RunFor(2.5);  // far enough to pass x = 14 going right, at any angle of the fan
    EXPECT_EQ(shot->activeSelf(), c.flyingAfter) << "rotation " << c.rotation;
    // The pool hands out this same object in the next case, so its speed goes back to the
    // template's 0.
    shot->GetComponent<game::Fire>()->Speed = 0;
  }
}

// ---------------------------------------------------------------- hit effects

TEST_F(PlayerTest, ThirtyHitEffectsInASecondAndTheThirtyFirstShowsNone) {
  BuildPlay();
  GameObject& impact = world.CreateObject("Impact");
  impact.transform().SetPosition({2, 3, 5});
  hits->EnemyHitPToPooled(impact.transform());
  GameObject* first = hits->HitsPoolingList[0].get();
  // The effect appears half a unit to the right of the impact, and its z is set to 0 whatever the
  // impact's z, here 5.
  EXPECT_EQ(first->transform().position(), Vec3(2.5f, 3, 0));
  // One hit per frame, so the first effect is 29 frames old, about 0.48 s, when all thirty are
  // counted, and none has run out yet.
  for (int i = 1; i < 30; ++i) {
    Frames(1);
    hits->EnemyHitPToPooled(impact.transform());
  }
  EXPECT_EQ(ShownHitEffects(), 30);
  hits->EnemyHitPToPooled(impact.transform());
  EXPECT_EQ(ShownHitEffects(), 30) << "the thirty-first shows nothing";
  // Each one is free again a second after it was shown.
  RunFor(1.0 - 29.0 / 60 + 0.02);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_LT(ShownHitEffects(), 30);
  // The last effect was shown 29 frames after the first, so it is only about 0.54 s old before
  // this wait and just over a second after it.
  RunFor(0.5);
  EXPECT_EQ(ShownHitEffects(), 0);
}

TEST_F(PlayerTest, AHitEffectLastsASecondOfGameTime) {
  BuildPlay();
  GameObject& impact = world.CreateObject("Impact");
  engine::Time::SetTimeScale(0.5f);
  Frames(1);
  hits->EnemyHitPToPooled(impact.transform());
  // At half speed 1.9 real seconds are 0.95 s of game time, still inside the effect's second; the
  // 0.2 that follow bring it to 1.05.
  RunFor(1.9);
  EXPECT_EQ(ShownHitEffects(), 1) << "slow motion doubles it";
  RunFor(0.2);
  EXPECT_EQ(ShownHitEffects(), 0);
}

// ---------------------------------------------------------------- the protected phase

TEST_F(PlayerTest, ResumeCoProtectsForSixPointOneSecondsOfGameTimeWithABlinkingAura) {
  BuildPlay();
  GameObject* aura = witch->ResumeParticlesObj.get();
  engine::Time::SetTimeScale(0);  // the resume countdown holds the game
  Frames(1);
  witch->StartCoroutine("ResumeCo");
  RunFor(10);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 9)) << "frozen, the phase waits";
  EXPECT_TRUE(aura->activeSelf());
  engine::Time::SetTimeScale(1);

  // The phase frame by frame, as runs of (protected, aura shown, aura z).
  struct Run {
    bool shielded, shown;
    float z;
    double seconds;
  };
  // Consecutive frames in the same state are merged, so each entry is one stretch of the phase and
  // its length. The aura's z is ignored while it is hidden, since it can't be seen then.
  std::vector<Run> runs;
  // Eight seconds is longer than the 6.1 of the phase, so the list also ends with a stretch after
  // it is over.
  for (int frame = 0; frame < 8 * 60; ++frame) {
    Frames(1);
    Run now{Physics2D::GetIgnoreLayerCollision(8, 9), aura->activeSelf(), aura->transform().position().z, 1.0 / 60};
    if (!runs.empty() && runs.back().shielded == now.shielded && runs.back().shown == now.shown &&
        (!now.shown || runs.back().z == now.z))
      runs.back().seconds += now.seconds;
    else runs.push_back(now);
  }
  // Three seconds shown, eleven blinks of a tenth starting hidden, two seconds shown, then over.
  std::vector<float> zs = {0};
  // A blink does not switch the aura off; it moves it to z -100 and back to 0. Steps 0, 2 up to 10
  // are the hidden ones, so the list both enters and leaves the blinking from a visible stretch.
  for (int step = 0; step < 11; ++step) zs.push_back(step % 2 == 0 ? -100 : 0);
  zs.push_back(0);
  // Thirteen stretches of the phase, plus the final one without protection.
  ASSERT_EQ(runs.size(), zs.size() + 1);
  double total = 0;
  for (size_t i = 0; i < zs.size(); ++i) {
    EXPECT_TRUE(runs[i].shielded && runs[i].shown) << "run " << i;
    EXPECT_FLOAT_EQ(runs[i].z, zs[i]) << "run " << i;
    total += runs[i].seconds;
  }
  EXPECT_NEAR(runs[0].seconds, 3, 0.05);
  for (size_t i = 1; i <= 11; ++i) EXPECT_NEAR(runs[i].seconds, 0.1, 0.02) << "blink " << i;
  EXPECT_NEAR(runs[12].seconds, 2, 0.05);
  // 3 + 11 × 0.1 + 2 = 6.1. Each of the thirteen waits can end up to a frame late, together about
  // 0.22 s, hence the wide allowance.
  EXPECT_NEAR(total, 6.1, 0.25);
  EXPECT_FALSE(runs.back().shielded);
  EXPECT_FALSE(runs.back().shown);
}

TEST_F(PlayerTest, AProtectedPhaseCutShortDoesNotLeaveTheHazardsOff) {
  BuildPlay();
  witch->StartCoroutine("ResumeCo");
  RunFor(1);
  ASSERT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 9));
  // Only one second of the phase has passed. Switching her off ends the coroutine before its own
  // last step, and the layer setting belongs to the physics as a whole, so it would stay in force
  // after she is gone.
  witchObject->SetActive(false);
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 9));
}

}  // namespace
