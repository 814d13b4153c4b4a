// The player's comfort settings, read at once wherever they count: reduced
// motion stills the camera, softens the hit flash and drops the slow-motion
// tint; shot outlines put a dark rim round every enemy and boss shot, those
// already flying included.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "game/core/PlayerSettings.h"
#include "game/play/enemies/FireEnemy.h"
#include "game/play/environment/CameraShake.h"
#include "game/play/player/HitFlash.h"
#include "game/play/ui/SlowMotionTint.h"
#include "game/play/waves/BigEnemyFireWave.h"
#include "tests/game/GameFixture.h"

using engine::GameObject;
using game::PlayerSettings;

namespace {

class ComfortSettingsTest : public gametest::GameFixture {
 protected:
  // The renderer goes on before FireEnemy, so the picture is there to be rimmed when the shot's
  // own component arrives. The returned reference lasts as long as the shot does.
  engine::SpriteRenderer& Shot(const char* name, GameObject* parent = nullptr) {
    GameObject& shot = world.CreateObject(name, parent);
    auto* picture = shot.AddComponent<engine::SpriteRenderer>();
    shot.AddComponent<game::FireEnemy>();
    return *picture;
  }
};

TEST_F(ComfortSettingsTest, ReducedMotionStillsTheCameraSoftensFlashesAndDropsTheSlowTint) {
  // Both settings share one world, so each pass builds its own camera, body and tint and removes
  // them at the end.
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    PlayerSettings::SetReducedMotion(reduced);
    EXPECT_EQ(engine::Prefs::GetString("ReducedMotion"), reduced ? "Yes" : "No");

    GameObject& camera = world.CreateObject("Camera");
    camera.AddComponent<game::CameraShake>();
    Frames(1);
    game::CameraShake::BossDown();
    Frames(3);
    EXPECT_EQ(camera.transform().position() != engine::Vec3{}, !reduced) << "the camera shakes";

    GameObject& body = world.CreateObject("Body");
    auto* picture = world.CreateObject("Picture", &body).AddComponent<engine::SpriteRenderer>();
    game::HitFlash::On(body);
    EXPECT_FLOAT_EQ(picture->flash, reduced ? game::HitFlash::kSoftStrength : game::HitFlash::kStrength);

    GameObject& tint = world.CreateObject("Tint");
    auto* image = tint.AddComponent<engine::Image>();
    // Starting fully clear means that an alpha above zero can come from nothing but the tint
    // component.
    image->color.a = 0;
    tint.AddComponent<game::SlowMotionTint>();
    world.SetTimeScale(0.5f);
    Frames(30);
    EXPECT_EQ(image->color.a > 0, !reduced) << "the slow-motion tint";
    // Back to normal speed before the next pass, whose camera check would otherwise run in slow
    // motion.
    world.SetTimeScale(1);

    for (GameObject* o : {&camera, &body, &tint}) world.Destroy(*o);
    Frames(1);
  }
}

TEST_F(ComfortSettingsTest, ShotOutlinesRimEveryEnemyAndBossShotAtOnce) {
  engine::SpriteRenderer& flying = Shot("Flying");
  Frames(1);
  EXPECT_EQ(flying.outline, 0) << "off by default";

  PlayerSettings::SetShotOutlines(true);
  EXPECT_EQ(engine::Prefs::GetString("ShotOutlines"), "Yes");
  // No frame runs between the setting and this check, so the setting itself has to reach shots
  // that already exist. The fresh shot below is likewise read straight after it is built.
  EXPECT_EQ(flying.outline, PlayerSettings::kShotOutline) << "a shot in flight gets its rim at once";
  engine::SpriteRenderer& fresh = Shot("Fresh");
  EXPECT_EQ(fresh.outline, PlayerSettings::kShotOutline);

  GameObject& wave = world.CreateObject("BossWave");
  auto* fires = wave.AddComponent<game::BigEnemyFireWave>();
  // This shot carries no FireEnemy. It gets its rim through the wave's MyFires list, and one frame
  // runs before the check.
  GameObject& bossShot = world.CreateObject("Shot1", &wave);
  auto* bossPicture = bossShot.AddComponent<engine::SpriteRenderer>();
  fires->MyFires.push_back(&bossShot);
  Frames(1);
  EXPECT_EQ(bossPicture->outline, PlayerSettings::kShotOutline) << "a boss shot";

  PlayerSettings::SetShotOutlines(false);
  // Switching off clears the rims without a frame too, on all three shots, the boss wave's
  // included.
  for (engine::SpriteRenderer* p : {&flying, &fresh, bossPicture}) EXPECT_EQ(p->outline, 0);
}

}  // namespace
