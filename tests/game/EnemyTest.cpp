// Enemies and their shots: hits and deaths with coins, labels and drops, the
// report to the waves, the firing loop, the witch's death by touch, the
// simple enemy, the enemy projectile's flight, and the turn towards a target.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/services/Random.h"
#include "game/play/enemies/Enemy.h"
#include "game/play/enemies/EnemyFirePooling.h"
#include "game/play/enemies/EnemyNew.h"
#include "game/play/enemies/FireEnemy.h"
#include "game/play/enemies/StraightLineAtPlayer.h"
#include "game/play/player/Fire.h"
#include "game/play/player/FirePooling.h"
#include "game/play/player/PlayerController.h"
#include "game/play/ui/PlayUIManager.h"
#include "game/play/waves/SpawnPool.h"
#include "game/play/waves/WaveHandler.h"
#include "tests/game/PlaySceneFixture.h"

using engine::GameObject;
using engine::Vec3;
using game::EnemyNew;

namespace {

// Neither health nor coins are set here, so a case that depends on them sets its own values after
// the enemy is made.
constexpr const char* kWaveEnemy = R"({"name": "Bat", "tag": "Enemy", "layer": 9,
  "components": [{"type": "BoxCollider2D", "size": [1, 1]}, {"type": "EnemyNew"}]})";
constexpr const char* kSimpleEnemy = R"({"name": "Wisp", "layer": 9,
  "components": [{"type": "BoxCollider2D", "size": [1, 1]}, {"type": "Rigidbody2D"},
                 {"type": "Enemy", "KillParticleName": "Hit1"}]})";
constexpr const char* kShot = R"({"name": "SimpleFireEnemy", "layer": 9,
  "components": [{"type": "CircleCollider2D", "radius": 0.2}, {"type": "FireEnemy"}]})";
constexpr const char* kCoinsLabel = R"({"name": "CoinsOnKill",
  "children": [{"name": "Label", "components": [{"type": "WorldText", "text": "1x"}]}]})";

// Where nothing flies by: the witch waits here unless a case brings her in.
constexpr Vec3 kSafe{-8, 5.5f, 0};

// Builds a complete small play scene for each case: interface, wave handler, witch and firing
// pools. Cases then place enemies and bolts by hand and step the frames, so hits, reports and
// shots come at known times. Positions matter, since anything flying left at the witch's height
// can reach her.
class EnemyTest : public gametest::PlaySceneFixture {
 protected:
  EnemyTest() {
    // A fixed seed keeps the random choices, such as the death effect, the same from run to run.
    engine::Random::Seed(11);
    // The handler's instance is static and outlives a case, so it is cleared here and again in the
    // destructor. A handler left from another case would otherwise still be the one registered.
    game::WaveHandler::instance.reset();
    assets.Write("templates/Bat.json", kWaveEnemy);
    assets.Write("templates/Wisp.json", kSimpleEnemy);
    assets.Write("templates/SimpleFireEnemy.json", kShot);
    assets.Write("templates/CoinsOnKill.json", kCoinsLabel);
    WritePlaceholders({"Hit1", "Hit2", "CoinPickUp", "FirePickUp", "PlayerDeathSkulls"});
    BuildPlayScene();
  }
  ~EnemyTest() override { game::WaveHandler::instance.reset(); }

  // The interface with its play panel, the wave handler with a wave of ten in
  // play, the witch out of the way, her fire (firing) and the hit effects.
  void BuildPlayScene() {
    BuildInterface();

    waves = world.CreateObject("Waves").AddComponent<game::WaveHandler>();
    waves->CurrentWaveTotalEnemies = 10;
    // One more enemy that stays, so a report never ends the level here.
    world.CreateObject("Straggler").tag = "Enemy";

    witch = BuildWitchStandIn(kSafe);
    BuildFiringPools();
    Frames(1);
  }

  // A projectile of the witch, held still where it is put.
  GameObject& Bolt(int damage) {
    // The bolt stays inactive while its parts are added, so its speed of 0 and its damage are set
    // before it goes live. It has no effect until HitWith or StrikeNow switches it on.
    GameObject& bolt = world.CreateObject("Bolt");
    bolt.tag = "Fire";
    bolt.layer = 10;
    bolt.SetActive(false);
    bolt.AddComponent<engine::BoxCollider2D>()->size = {0.3f, 0.3f};
    auto* f = bolt.AddComponent<game::Fire>();
    f->Speed = 0;
    f->ThisFireDamageRate = damage;
    return bolt;
  }
  // Moves the bolt onto the enemy's present position, then runs two frames so that the collision
  // and the removals it causes are done on return. The enemy may be destroyed by then, so callers
  // that go on to look at it hold a Ref.
  void HitWith(GameObject& bolt, const GameObject& enemy) {
    bolt.transform().SetPosition(enemy.transform().position());
    if (auto* box = bolt.GetComponent<engine::BoxCollider2D>()) box->SetEnabled(true);
    bolt.SetActive(true);
    Frames(2);
  }
  // Ready after its first frame, when it has chosen its death effect.
  EnemyNew* WaveEnemy(Vec3 at = {4, 0, 0}) {
    auto* enemy = engine::Instantiate(world, "Bat", at)->GetComponent<EnemyNew>();
    Frames(1);
    return enemy;
  }
  // Objects already marked for destruction are left out, so counts are right even in the frame of
  // a kill. The walk hands out const objects, hence the cast for callers that move or destroy what
  // they find.
  std::vector<GameObject*> Named(const std::string& name) const {
    std::vector<GameObject*> found;
    world.ForEachObject([&](const GameObject& go) {
      if (go.name == name && !go.isPendingDestroy()) found.push_back(const_cast<GameObject*>(&go));
    });
    return found;
  }

  game::WaveHandler* waves = nullptr;
  GameObject* witch = nullptr;
};

// ---------------------------------------------------------------- hits and deaths

struct HitCase {
  int health;
  std::vector<int> damages;  // one projectile after the other
  size_t killedBy;           // 1-based index of the killing hit; 0: survives
  int hitEffects;
};

TEST_F(EnemyTest, EachHitCountsItsDamageAndOnlyHitsThatDoNotKillShowAnEffect) {
  // The case with health 5 takes 1, then 3, which makes 4 and leaves it alive with two effects
  // shown; the last 1 reaches 5 and kills without a third. With health 4, three single hits add up
  // to 3 and it survives.
  const HitCase cases[] = {
      {2, {1, 1}, 2, 1},  // the defaults: the second hit of simple fire kills
      {2, {2}, 1, 0},     // laser fire kills at once
      {2, {3}, 1, 0},    {5, {1, 3, 1}, 3, 2}, {4, {1, 1, 1}, 0, 3},
  };
  for (const HitCase& c : cases) {
    EnemyNew* enemy = WaveEnemy();
    enemy->KillMeAfterThisFire = c.health;
    // The Ref reads empty once the enemy is destroyed, whereas the plain pointer would dangle
    // after the killing hit.
    engine::Ref<GameObject> ref = &enemy->gameObject();
    int shownBefore = ShownHitEffects();
    for (size_t i = 0; i < c.damages.size(); ++i) {
      GameObject& bolt = Bolt(c.damages[i]);
      HitWith(bolt, *ref);
      EXPECT_FALSE(bolt.activeSelf()) << "the projectile goes back to its pool";
      bool killed = c.killedBy != 0 && i + 1 >= c.killedBy;
      EXPECT_EQ(!ref, killed) << "health " << c.health << ", hit " << i + 1;
      if (!ref) break;
    }
    EXPECT_EQ(ShownHitEffects() - shownBefore, c.hitEffects) << "health " << c.health;
    // A survivor has to go, or it would stand in the same place as the next case's enemy and could
    // take its bolt.
    if (ref) world.DestroyImmediate(*ref);
    RunFor(1.1);  // the effects go back
  }
}

// A hit that leaves the enemy alive lights its pictures up white for 0.05 s of
// game time; under a stream of hits it lights up again only after a rest.
TEST_F(EnemyTest, AHitFlashesTheStruckEnemyWhiteForAMomentAndRestsUnderAStream) {
  EnemyNew* enemy = WaveEnemy();
  enemy->KillMeAfterThisFire = 50;
  auto* picture = world.CreateObject("Picture", &enemy->gameObject()).AddComponent<engine::SpriteRenderer>();
  // Runs a single frame, not the two of HitWith, so the flash is read while it is still lit: 0.05
  // s is just three frames at 60 a second.
  auto hit = [&] {
    GameObject& bolt = Bolt(1);
    bolt.transform().SetPosition(enemy->transform().position());
    bolt.SetActive(true);
    Frames(1);
  };
  hit();
  EXPECT_GT(picture->flash, 0.5f);
  RunFor(0.1);
  EXPECT_FLOAT_EQ(picture->flash, 0);
  hit();  // 0.1 s after the first: still resting
  EXPECT_FLOAT_EQ(picture->flash, 0);
  // With the frames of the hits counted in, the third hit lands about 0.28 s after the first,
  // against about 0.12 s for the second. The rest must end somewhere between the two.
  RunFor(0.15);
  hit();
  EXPECT_GT(picture->flash, 0.5f);
}

TEST_F(EnemyTest, OneProjectileOverTwoEnemiesHitsOnlyOne) {
  // The bolt covers x from 3.85 to 4.15, inside both enemies' boxes (3.5 to 4.5 and 3.7 to 4.7).
  // Which of them takes the hit is left open, so the check is on the sum.
  EnemyNew* a = WaveEnemy({4, 0, 0});
  EnemyNew* b = WaveEnemy({4.2f, 0, 0});
  GameObject& bolt = Bolt(1);
  HitWith(bolt, a->gameObject());
  EXPECT_EQ(a->hitsTaken() + b->hitsTaken(), 1);
}

struct DeathCase {
  EnemyNew::GenerateOnKill drop;
  int coins;
  const char* dropName;  // nullptr: nothing dropped
  float dropRotation;
};

TEST_F(EnemyTest, AKillPaysItsCoinsShowsThemAndDropsWhatItCarries) {
  const DeathCase cases[] = {
      {EnemyNew::GenerateOnKill::None, 1, nullptr, 0},
      {EnemyNew::GenerateOnKill::Coin, 3, "CoinPickUp", 0},
      {EnemyNew::GenerateOnKill::PickUp, 12, "FirePickUp", 90},
  };
  // Coins add up in the interface over the cases, so the expected total runs 1, 4, 16.
  int paid = 0;
  for (const DeathCase& c : cases) {
    EnemyNew* enemy = WaveEnemy({3, -2, 0});
    enemy->generateOnKill = c.drop;
    enemy->MyKillCoins = c.coins;
    enemy->KillMeAfterThisFire = 1;
    // Read before the kill, because the enemy is gone once HitWith returns.
    std::string effect = enemy->killParticleName();
    EXPECT_TRUE(effect == "Hit1" || effect == "Hit2") << effect;
    size_t effectsBefore = Named(effect).size();
    HitWith(Bolt(1), enemy->gameObject());
    paid += c.coins;
    EXPECT_EQ(ui->totalCoins(), paid);
    EXPECT_EQ(Named(effect).size(), effectsBefore + 1);
    std::vector<GameObject*> labels = Named("CoinsOnKill");
    ASSERT_FALSE(labels.empty());
    // Labels of earlier kills may still be around, so the check takes the last one found as the
    // newest.
    EXPECT_EQ(labels.back()->GetComponentInChildren<engine::WorldText>()->text, std::to_string(c.coins) + "x");
    EXPECT_EQ(labels.back()->transform().position(), Vec3(3, -2, 0));
    // Both kinds of drop are looked for in each case, so a wrong or extra drop fails as well as a
    // missing one. What is found is then destroyed, and the next case counts from zero.
    for (const char* name : {"CoinPickUp", "FirePickUp"}) {
      bool expected = c.dropName && std::string(c.dropName) == name;
      std::vector<GameObject*> drops = Named(name);
      ASSERT_EQ(drops.size(), expected ? 1u : 0u) << name;
      if (expected) {
        EXPECT_FLOAT_EQ(drops[0]->transform().rotation(), c.dropRotation) << name;
      }
      for (GameObject* d : drops) world.DestroyImmediate(*d);
    }
  }
}

// ---------------------------------------------------------------- reports to the waves

TEST_F(EnemyTest, KillsInABurstAreReportedOnceASecondAfterTheLast) {
  std::vector<EnemyNew*> enemies;
  for (int i = 0; i < 3; ++i) enemies.push_back(WaveEnemy({2.0f + 2 * i, 0, 0}));
  for (EnemyNew* e : enemies) e->KillMeAfterThisFire = 1;
  for (EnemyNew* e : enemies) {
    HitWith(Bolt(1), e->gameObject());
    // HitWith has already used two frames, so taking them off spaces the kills exactly 0.4 s
    // apart.
    RunFor(0.4 - 2.0 / 60);
  }
  // The third kill was 0.4 s ago.
  RunFor(0.55);
  // The last kill is 0.95 s old here and the first 1.75 s. A report timed from the first kill
  // would already have lowered the count, so this shows that each kill starts the wait again.
  EXPECT_EQ(waves->CurrentWaveTotalEnemies, 10) << "no report before a second has passed";
  RunFor(0.1);
  EXPECT_EQ(waves->CurrentWaveTotalEnemies, 9) << "one report for three kills";
  // Two more seconds would bring out a late report left over from the earlier kills.
  RunFor(2);
  EXPECT_EQ(waves->CurrentWaveTotalEnemies, 9);
}

TEST_F(EnemyTest, TouchingTheWitchEndsHerRunAndReportsLikeAKill) {
  EnemyNew* enemy = WaveEnemy({-3, 0, 0});
  engine::Ref<GameObject> ref = &enemy->gameObject();
  // The witch is moved onto the enemy, which holds its place, and two frames let the touch take
  // effect.
  witch->transform().SetPosition({-3, 0, 0});
  Frames(2);
  EXPECT_FALSE(ref) << "the enemy is gone";
  EXPECT_FALSE(witch->activeSelf());
  EXPECT_EQ(Named("PlayerDeathSkulls").size(), 1u);
  EXPECT_FALSE(fire->IsInvoking("Firing"));
  EXPECT_FALSE(ui->PlayPanel->activeSelf());
  EXPECT_EQ(ui->totalCoins(), 0);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0) << "the game over has begun";
  // The report waits, frozen, until the game goes on after a resume.
  EXPECT_TRUE(waves->IsInvoking("UpdateCurrentWaveStats"));
  EXPECT_EQ(waves->CurrentWaveTotalEnemies, 10);
  // RunFor passes real time, but the scheduled report counts game time, which stands still at
  // scale 0. After the scale is back at 1, 1.1 s is enough for the one-second wait.
  RunFor(5);
  EXPECT_EQ(waves->CurrentWaveTotalEnemies, 10);
  engine::Time::SetTimeScale(1);
  RunFor(1.1);
  EXPECT_EQ(waves->CurrentWaveTotalEnemies, 9);
}

// ---------------------------------------------------------------- firing

TEST_F(EnemyTest, AnEnemyFiresOnlyOnceItsWaveIsInPlace) {
  EnemyNew* enemy = WaveEnemy({5, -3, 0});
  enemy->CanFire = true;
  enemy->StartCoroutine("EnemyFireCo");  // as its Start does when its template sets CanFire
  RunFor(40);
  EXPECT_TRUE(Named("SimpleFireEnemy").empty()) << "never in place, never fires";
  enemy->IsWaveReached = true;
  double firstShot = -1;
  // Steps frame by frame to catch the shot just after it appears: at 3 units a second it moves
  // 0.05 a frame, which the tolerance of 0.1 on its position allows for. The limit of 19 s lies
  // beyond the latest expected shot.
  for (int frame = 1; frame <= 19 * 60 && firstShot < 0; ++frame) {
    Frames(1);
    std::vector<GameObject*> shots = Named("SimpleFireEnemy");
    if (shots.empty()) continue;
    firstShot = frame / 60.0;
    EXPECT_FLOAT_EQ(shots[0]->transform().rotation(), 0);
    EXPECT_NEAR(shots[0]->transform().position().x, 5, 0.1);
  }
  // At the soonest the next check comes at once and the wait is FireRate - 2;
  // at the latest the check is 3 s away and the wait FireRate + 5.
  EXPECT_GE(firstShot, 8);
  EXPECT_LE(firstShot, 18.1);
}

// ---------------------------------------------------------------- the simple enemy

TEST_F(EnemyTest, TheSimpleEnemyFliesLeftDiesOnItsLastHitAndSparesTheWitch) {
  GameObject* wisp = engine::Instantiate(world, "Wisp", {6, -2, 0});
  engine::Ref<GameObject> ref = wisp;
  auto* enemy = wisp->GetComponent<game::Enemy>();
  RunFor(1);
  // The default speed is 5 units a second, from 6 to 1. The tolerance covers about two frames of
  // flight.
  EXPECT_NEAR(wisp->transform().position().x, 1, 0.15);
  HitWith(Bolt(1), *wisp);
  EXPECT_TRUE(ref);
  EXPECT_EQ(enemy->hitsTaken(), 1);
  HitWith(Bolt(1), *wisp);
  EXPECT_FALSE(ref);
  EXPECT_EQ(Named("Hit1").size(), 1u);

  // Starts one unit to the right of the witch and at her height, so half a second of flight
  // carries it into her. It dies with its effect, but she lives, no coins are paid and the wave
  // count stays at ten.
  GameObject* second = engine::Instantiate(world, "Wisp", {-7, 5.5f, 0});  // flies into the witch
  engine::Ref<GameObject> secondRef = second;
  RunFor(0.5);
  EXPECT_FALSE(secondRef);
  EXPECT_TRUE(witch->activeSelf());
  EXPECT_TRUE(ui->PlayPanel->activeSelf());
  EXPECT_EQ(Named("Hit1").size(), 2u);
  EXPECT_EQ(ui->totalCoins(), 0);
  EXPECT_EQ(waves->CurrentWaveTotalEnemies, 10);
}

// ---------------------------------------------------------------- shakes

// A bolt of `damage` landing on `enemy` at once, between frames.
void StrikeNow(GameObject& bolt, engine::Component& enemy) {
  bolt.transform().SetPosition(enemy.transform().position());
  bolt.SetActive(true);
  enemy.OnTriggerEnter2D(*bolt.GetComponent<engine::BoxCollider2D>());
}

TEST_F(EnemyTest, EachShakeJoltsWithinItsReachAndEndsWhereItBegan) {
  struct Case {
    const char* who;
    const char* sequence;
    engine::Vec2 reach;
  } cases[] = {{"Enemy", "Shake", {0.1f, 0.1f}},
               {"EnemyNew", "Shake", {0.1f, 0.5f}},
               {"PlayerController", "ShakeCo", {0.05f, 0.5f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    GameObject& body = world.CreateObject(std::string("Shaken") + c.who);
    engine::Component* shaken = nullptr;
    if (std::string(c.who) == "Enemy") shaken = body.AddComponent<game::Enemy>();
    if (std::string(c.who) == "EnemyNew") shaken = body.AddComponent<EnemyNew>();
    if (std::string(c.who) == "PlayerController") shaken = body.AddComponent<game::PlayerController>();
    // The simple enemy would otherwise fly left during the shake, and its flight would be measured
    // as part of the jolt.
    if (auto* simple = body.GetComponent<game::Enemy>()) simple->speed = 0;
    // The depth of 0.5 shows that a shake also sets z to 0. This holds from the first look, before
    // a frame has run, because the first jolt comes as soon as the routine starts.
    const Vec3 start{2, 1, 0.5f};
    float widestX = 0, widestY = 0;
    // Jolts are random, so one shake may stay small. Twenty of them give the widest jolt a fair
    // chance to pass half the reach, which the checks after the loop ask for. Twelve frames, 0.2
    // s, must be enough for each shake to end.
    for (int shake = 0; shake < 20; ++shake) {
      body.transform().SetPosition(start);
      shaken->StartCoroutine(c.sequence);
      for (int frame = 0; frame < 12; ++frame) {
        Vec3 p = body.transform().position();
        EXPECT_LE(std::abs(p.x - start.x), c.reach.x + 1e-5f);
        EXPECT_LE(std::abs(p.y - start.y), c.reach.y + 1e-5f);
        EXPECT_EQ(p.z, 0);
        widestX = std::max(widestX, std::abs(p.x - start.x));
        widestY = std::max(widestY, std::abs(p.y - start.y));
        Frames(1);
      }
      EXPECT_FALSE(world.routines().IsRunning(*shaken, c.sequence));
      EXPECT_EQ(body.transform().position(), Vec3(start.x, start.y, 0));
    }
    EXPECT_GT(widestX, c.reach.x / 2) << "jolts use their whole reach";
    EXPECT_GT(widestY, c.reach.y / 2);
    world.DestroyImmediate(body);
  }
}

TEST_F(EnemyTest, AHitCutsTheSimpleEnemysShakeShortAndAKillingHitStartsNone) {
  GameObject* wisp = engine::Instantiate(world, "Wisp", {2, 1, 0});
  auto* enemy = wisp->GetComponent<game::Enemy>();
  enemy->speed = 0;
  // With health 3, the first bolt of 1 leaves it alive and the later bolt of 2 brings the total to
  // 3 and kills it.
  enemy->KillMeAfterThisFire = 3;
  Frames(1);
  enemy->StartCoroutine("Shake");
  Vec3 jolted = wisp->transform().position();
  ASSERT_NE(jolted, Vec3(2, 1, 0));
  // The cut shake does not put the enemy back, so the jolted place becomes the start of the new
  // shake, and the enemy ends there and not at (2, 1).
  StrikeNow(Bolt(1), *enemy);  // stops that shake and starts one from here
  EXPECT_TRUE(world.routines().IsRunning(*enemy, "Shake"));
  RunFor(0.3);
  EXPECT_EQ(wisp->transform().position(), Vec3(jolted.x, jolted.y, 0)) << "the new shake began where the hit found it";

  enemy->StartCoroutine("Shake");
  Vec3 atDeath = wisp->transform().position();
  StrikeNow(Bolt(2), *enemy);
  // Destruction waits for the end of the frame, so the plain pointer can still be read here for
  // the position at death.
  EXPECT_TRUE(wisp->isPendingDestroy());
  EXPECT_FALSE(world.routines().IsRunning(*enemy, "Shake"));
  EXPECT_EQ(wisp->transform().position(), atDeath) << "it dies where it stood";
  ASSERT_EQ(Named("Hit1").size(), 1u);
  EXPECT_EQ(Named("Hit1")[0]->transform().position(), atDeath);
}

TEST_F(EnemyTest, AHitStopsAWaveEnemysShake) {
  EnemyNew* enemy = WaveEnemy({3, 2, 0});
  enemy->KillMeAfterThisFire = 5;
  enemy->StartCoroutine("Shake");
  Vec3 jolted = enemy->transform().position();
  StrikeNow(Bolt(1), *enemy);
  // Unlike the simple enemy, a wave enemy starts no new shake when a hit stops the running one, so
  // it keeps the jolted position.
  EXPECT_FALSE(world.routines().IsRunning(*enemy, "Shake"));
  RunFor(0.3);
  EXPECT_EQ(enemy->transform().position(), jolted) << "left where the hit found it";
  EXPECT_EQ(enemy->hitsTaken(), 1);
}

// The delayed drop drops where the enemy is when the five seconds are over.
TEST_F(EnemyTest, DoubleFiresDropsAFirePickUpFiveSecondsLater) {
  EnemyNew* enemy = WaveEnemy({4, 0, 0});
  enemy->StartCoroutine("doublefires");
  EXPECT_TRUE(enemy->pickUpDropPending());
  RunFor(2);
  // Moved during the wait, so a drop at the place where the routine began would fail. The looks
  // come at 4.9 s, with nothing dropped yet, and at 5.1 s.
  enemy->transform().SetPosition({1, 2, 0});
  RunFor(2.9);
  EXPECT_TRUE(Named("FirePickUp").empty());
  EXPECT_TRUE(enemy->pickUpDropPending());
  RunFor(0.2);
  std::vector<GameObject*> drops = Named("FirePickUp");
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0]->transform().position(), Vec3(1, 2, 0));
  EXPECT_FLOAT_EQ(drops[0]->transform().rotation(), 90);
  EXPECT_FALSE(enemy->pickUpDropPending());
}

// ---------------------------------------------------------------- enemy projectiles

TEST_F(EnemyTest, AShotFromTenPassesMinusFourteenAfterEightSecondsAndIsRemoved) {
  engine::Ref<GameObject> shot = engine::Instantiate(world, "SimpleFireEnemy", {10, -4, 0});
  RunFor(7.9);
  ASSERT_TRUE(shot);
  // At 3 units a second the shot is near -13.7 after 7.9 s. It passes -14 at 8 s, so 0.2 s later
  // it must be gone.
  EXPECT_NEAR(shot->transform().position().x, 10 - 3 * 7.9, 0.1);
  RunFor(0.2);
  EXPECT_FALSE(shot);
}

TEST_F(EnemyTest, ShotsFollowTheGameTime) {
  struct {
    float scale;
    float expectedX;  // after two seconds of real time from x = 10
  } cases[] = {{1, 4}, {0.5f, 7}, {0, 10}};
  for (auto c : cases) {
    engine::Time::SetTimeScale(c.scale);
    Frames(1);
    engine::Ref<GameObject> shot = engine::Instantiate(world, "SimpleFireEnemy", {10, -4, 0});
    RunFor(2);
    EXPECT_NEAR(shot->transform().position().x, c.expectedX, 0.06) << "time scale " << c.scale;
    world.DestroyImmediate(*shot);
  }
}

TEST_F(EnemyTest, AShotThatTouchesTheWitchEndsHerRunWithoutAReport) {
  GameObject* shot = engine::Instantiate(world, "SimpleFireEnemy", kSafe + Vec3{1, 0, 0});
  engine::Ref<GameObject> ref = shot;
  RunFor(0.5);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(witch->activeSelf());
  EXPECT_EQ(Named("PlayerDeathSkulls").size(), 1u);
  EXPECT_FALSE(fire->IsInvoking("Firing"));
  EXPECT_FALSE(ui->PlayPanel->activeSelf());
  // A touching enemy leaves a report waiting after it ends her run; a shot must leave none, since
  // no enemy has died.
  EXPECT_FALSE(waves->IsInvoking("UpdateCurrentWaveStats"));
}

TEST_F(EnemyTest, AShotPassesThroughAnEnemyInItsWay) {
  EnemyNew* enemy = WaveEnemy({2, -4, 0});
  // In half a second the shot goes from 2.3 to about 0.8, out past the left side of the enemy's
  // box at 1.5, so it has crossed the enemy and not merely survived the contact.
  engine::Ref<GameObject> shot = engine::Instantiate(world, "SimpleFireEnemy", {2.3f, -4, 0});
  RunFor(0.5);
  EXPECT_TRUE(shot);
  EXPECT_EQ(enemy->hitsTaken(), 0);
}

// With the play scene's shot pool, shots that leave play (past the left edge
// or into the witch) are handed back and the next shots reuse them.
TEST_F(EnemyTest, PooledShotsGoBackToThePoolAndAreReused) {
  GameObject& holder = world.CreateObject("EnemyFire");
  // The holder is switched off while the amount is set, because the pool fills itself as soon as
  // it becomes active, as the count of 2 below shows.
  holder.SetActive(false);
  auto* pool = holder.AddComponent<game::EnemyFirePooling>();
  pool->ShotAmount = 2;
  holder.SetActive(true);
  EXPECT_EQ(pool->PooledCount("SimpleFireEnemy"), 2);
  std::vector<engine::Ref<GameObject>> shots;
  // At 3 units a second the first shot needs about 0.67 s to reach -14 and the second 0.5 s. The
  // third has at most three units to go to the witch, so 1.2 s is enough for all of them.
  for (Vec3 at : {Vec3{-12, -4, 0}, Vec3{-12.5f, 2, 0}, kSafe + Vec3{3, 0, 0}})
    shots.push_back(game::EnemyFirePooling::Shoot("SimpleFireEnemy", at));
  EXPECT_EQ(pool->PooledCount("SimpleFireEnemy"), 3) << "a third shot in flight grows the pool by one";
  RunFor(1.2);  // two leave past the left edge, the third reaches the witch
  EXPECT_FALSE(witch->activeSelf());
  for (const auto& shot : shots) {
    ASSERT_TRUE(shot) << "handed back, not destroyed";
    EXPECT_FALSE(shot->activeSelf()) << shot->transform().position().x;
  }
  GameObject* again = game::EnemyFirePooling::Shoot("SimpleFireEnemy", {6, 1, 0});
  // The order in which spent shots are reused is not fixed here, so any of the three will do, as
  // long as the pool does not grow.
  EXPECT_TRUE(again == shots[0].get() || again == shots[1].get() || again == shots[2].get());
  EXPECT_TRUE(again->activeSelf());
  EXPECT_EQ(again->transform().position(), (Vec3{6, 1, 0}));
  EXPECT_EQ(pool->PooledCount("SimpleFireEnemy"), 3);
}

// A fan is one root carrying its shots: the pool keeps it whole, so a fan
// fired again is the same one, back as its template made it, flying as a
// fresh clone does.
TEST_F(EnemyTest, AReusedShotBundleFliesAsAFreshCloneDoes) {
  // Writes the JSON of one shot of the fan, half a unit ahead of the root. The three shots differ
  // in name, height and rotation, so they spread as they fly.
  auto shot = [](const char* name, float y, float rotation) {
    return std::string(R"({"name": ")") + name + R"(", "layer": 9, "position": [0.5, )" + std::to_string(y) +
           R"(, 0], "rotation": )" + std::to_string(rotation) +
           R"(, "components": [{"type": "CircleCollider2D", "radius": 0.2}, {"type": "FireEnemy", "speed": 6}]})";
  };
  assets.Write("templates/Fan.json",
               R"({"name": "Fan", "layer": 9, "components": [{"type": "LeaveAreaDestroyer", "WhenEmpty": true}],
                   "children": [)" +
                   shot("Up", 0.3f, -15) + ", " + shot("Middle", 0, 0) + ", " + shot("Down", -0.3f, 15) + "]}");
  constexpr Vec3 kFirePoint{-6, -3, 0};
  constexpr int kFrames = 20;
  // Shots switched off stay children of a pooled fan, so they are filtered out here. A fan that
  // came back with a spent shot would then give fewer positions than the fresh one.
  auto shotsAfter = [&](const GameObject& fan) {
    Frames(kFrames);
    std::vector<Vec3> at;
    for (engine::Transform* t : fan.transform().children())
      if (t->gameObject().activeInHierarchy()) at.push_back(t->position());
    return at;
  };
  // Made before the pool exists, this plain clone gives the positions to compare with, and it is
  // destroyed before the pooled rounds begin.
  GameObject* clone = engine::Instantiate(world, "Fan", kFirePoint);
  std::vector<Vec3> fresh = shotsAfter(*clone);
  ASSERT_EQ(fresh.size(), 3u);
  engine::Destroy(*clone);

  GameObject& holder = world.CreateObject("EnemyFire");
  holder.SetActive(false);
  holder.AddComponent<game::EnemyFirePooling>()->ShotAmount = 1;
  holder.SetActive(true);
  engine::Ref<GameObject> first;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    engine::Ref<GameObject> fan = game::EnemyFirePooling::Shoot("Fan", kFirePoint);
    ASSERT_TRUE(fan);
    if (!first) first = fan;
    EXPECT_EQ(fan.get(), first.get()) << "the spent fan is the one fired again";
    std::vector<Vec3> pooled = shotsAfter(*fan);
    ASSERT_EQ(pooled.size(), fresh.size());
    for (size_t i = 0; i < pooled.size(); ++i) {
      EXPECT_NEAR(pooled[i].x, fresh[i].x, 1e-4f) << i;
      EXPECT_NEAR(pooled[i].y, fresh[i].y, 1e-4f) << i;
    }
    // After 20 frames the middle shot is near -7.5. Two more seconds at speed 6 take it another 12
    // units, well beyond the edge at -14, and the slightly slanted shots get there too.
    RunFor(2);  // every shot past the left edge
    ASSERT_TRUE(fan) << "kept, not destroyed";
    EXPECT_FALSE(fan->activeSelf()) << "back in the pool once its shots are gone";
    EXPECT_EQ(fan->transform().childCount(), 3u);
  }
  EXPECT_TRUE(witch->activeSelf());
}

// The spawner's kept enemy: killed lit by its first hit, or flown off, it is
// switched off, and sent out again it starts as a fresh clone does. A kind
// with more than the plain parts is cloned and destroyed as before, and with
// the spawner gone its kept enemies end as ordinary ones.
TEST_F(EnemyTest, ASpawnedEnemySentOutAgainStartsAsAFreshClone) {
  for (const char* frame : {"a", "b"})
    assets.Write(std::string("art/") + frame + ".svg",
                 R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)");
  assets.Write("templates/KeptWisp.json", R"({"name": "KeptWisp", "layer": 9, "scale": [1.5, 1.5, 1],
    "components": [{"type": "SpriteRenderer", "sprite": "a"}, {"type": "SpriteAnimation", "frames": ["a", "b"]},
                   {"type": "BoxCollider2D", "size": [1, 1]}, {"type": "Rigidbody2D"},
                   {"type": "Enemy", "speed": 4, "KillParticleName": "Hit1"}, {"type": "LeaveAreaDestroyer"}]})");
  // The child named Tail is what makes this kind more than the plain parts, so the pool must not
  // keep it.
  assets.Write("templates/TailedWisp.json", R"({"name": "TailedWisp", "layer": 9,
    "components": [{"type": "BoxCollider2D", "size": [1, 1]}, {"type": "Enemy", "KillParticleName": "Hit1"},
                   {"type": "LeaveAreaDestroyer"}], "children": [{"name": "Tail"}]})");
  auto& spawner = world.CreateObject("Spawner");
  game::SpawnPool pool;

  engine::Ref<GameObject> wisp = pool.Take(spawner, "KeptWisp", {6, -2, 0});
  ASSERT_TRUE(wisp);
  // This pointer is used again after the enemy is sent out a second time, which works because the
  // same object and its parts are kept.
  auto* picture = wisp->GetComponent<engine::SpriteRenderer>();
  RunFor(0.1);  // the animation on its second picture
  HitWith(Bolt(1), *wisp);
  ASSERT_GT(picture->flash, 0) << "lit by the first hit";
  HitWith(Bolt(1), *wisp);
  ASSERT_TRUE(wisp) << "kept, not destroyed";
  EXPECT_FALSE(wisp->activeSelf());

  engine::Ref<GameObject> again = pool.Take(spawner, "KeptWisp", {5, 3, 0});
  EXPECT_EQ(again.get(), wisp.get()) << "the dead one is the one sent again";
  EXPECT_EQ(again->transform().position(), (Vec3{5, 3, 0}));
  EXPECT_EQ(again->transform().localScale(), (Vec3{1.5f, 1.5f, 1}));
  EXPECT_EQ(again->GetComponent<game::Enemy>()->hitsTaken(), 0);
  EXPECT_TRUE(again->GetComponent<engine::BoxCollider2D>()->enabled());
  EXPECT_EQ(picture->flash, 0) << "in its own colours";
  EXPECT_EQ(picture->sprite, "a");
  RunFor(1);
  EXPECT_NEAR(again->transform().position().x, 1, 0.15) << "flying again";
  // Health is the default 2, so a count carried over from the first life would make this hit
  // deadly.
  HitWith(Bolt(1), *again);
  EXPECT_TRUE(again->activeSelf()) << "one hit no longer kills it";

  engine::Ref<GameObject> second = pool.Take(spawner, "KeptWisp", {6, 0, 0});
  EXPECT_NE(second.get(), again.get()) << "two in the sky at once: the pool grows by one";
  // At speed 4 this takes both enemies far past the left edge, so both lie idle in the pool before
  // the next one is taken.
  RunFor(7);
  ASSERT_TRUE(second);
  EXPECT_FALSE(second->activeSelf()) << "flown off: switched off, not destroyed";

  engine::Ref<GameObject> tailed = pool.Take(spawner, "TailedWisp", {6, 0, 0});
  engine::Ref<GameObject> tailed2 = pool.Take(spawner, "TailedWisp", {6, 1, 0});
  ASSERT_TRUE(tailed);
  EXPECT_NE(tailed.get(), tailed2.get());
  HitWith(Bolt(5), *tailed);
  EXPECT_FALSE(tailed) << "not kept: destroyed as before";

  // This must not be the object held in second, which has to stay idle so that the release can be
  // seen to remove it, while the enemy in the sky lives on.
  engine::Ref<GameObject> last = pool.Take(spawner, "KeptWisp", {6, 0, 0});
  pool.Release();
  engine::Destroy(spawner);
  Frames(1);
  EXPECT_FALSE(second) << "kept and not in the sky: gone with the pool";
  ASSERT_TRUE(last);
  HitWith(Bolt(5), *last);
  EXPECT_FALSE(last) << "with its spawner gone it ends as an ordinary enemy";
}

// A drop keeps inside its band of the view and fades away once the level is won.
TEST_F(EnemyTest, PickUpsStayInTheirBandAndFadeWhenTheLevelIsWon) {
  assets.Write("templates/Drop.json", R"({"name": "Drop", "tag": "PickUpCoin", "layer": 11, "components": [
    {"type": "CircleCollider2D", "radius": 0.3}, {"type": "PickUpDrift", "minY": -5.6, "maxY": 4.3}],
    "children": [{"name": "Picture", "components": [{"type": "SpriteRenderer"}]}]})");
  GameObject& complete = world.CreateObject("Complete");
  complete.SetActive(false);
  // The drops start to fade when this panel is switched on, so it has to be in place, and
  // inactive, while the bands are checked.
  ui->CompletePanel = &complete;
  engine::Ref<GameObject> high = engine::Instantiate(world, "Drop", {6, 6, 0});
  engine::Ref<GameObject> low = engine::Instantiate(world, "Drop", {6, -7, 0});
  Frames(2);
  EXPECT_FLOAT_EQ(high->transform().position().y, 4.3f);
  EXPECT_FLOAT_EQ(low->transform().position().y, -5.6f);
  complete.SetActive(true);
  RunFor(0.25);
  ASSERT_TRUE(high);
  // The fade is gradual: after 0.25 s the picture is partly clear, and by 0.65 s both drops are
  // gone.
  float alpha = high->transform().Find("Picture")->gameObject().GetComponent<engine::SpriteRenderer>()->color.a;
  EXPECT_GT(alpha, 0.2f);
  EXPECT_LT(alpha, 0.8f);
  RunFor(0.4);
  EXPECT_FALSE(high);
  EXPECT_FALSE(low);
}

// ---------------------------------------------------------------- turning towards a target

TEST_F(EnemyTest, StraightLineAtPlayerTurnsToTheTargetOnceAndPutsItselfAway) {
  struct {
    Vec3 from;
    float degrees;
  } cases[] = {{{-9, 5.5f, 0}, 0}, {{-8, 2.5f, 0}, 90}, {{-5, 8.5f, 0}, -135}, {{-4, 5.5f, 0}, 180}};
  for (auto c : cases) {
    GameObject& go = world.CreateObject("Turret");
    go.transform().SetPosition(c.from);
    // The target's name has to be set before the component wakes. It turns and switches its object
    // off during activation, so the results are read without running a frame.
    go.SetActive(false);
    go.AddComponent<game::StraightLineAtPlayer>()->LookAtName = "Player";
    go.SetActive(true);
    float turned = go.transform().rotation();
    // Angles a full turn apart count as the same: -180 against 180 differs by 360, which comes to
    // 0, and 225 matches -135.
    float diff = std::fmod(std::fabs(turned - c.degrees), 360.0f);
    EXPECT_LT(std::min(diff, 360 - diff), 0.01f) << "from " << c.from.x << "," << c.from.y << ": " << turned;
    EXPECT_FALSE(go.activeSelf());
  }
}

}  // namespace
