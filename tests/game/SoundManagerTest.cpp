// Which clip each effect name plays, the single effect source, and the volumes.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/storage/Prefs.h"
#include "game/core/SoundManager.h"
#include "tests/game/GameFixture.h"

using engine::AudioSource;
using engine::Prefs;
using game::SoundManager;

namespace {

// Drives a sound manager with two real sources and reads back the clip, loop flag and volume it
// leaves on them. Create wires the manager to a music and an effect source and keeps both for the
// tests to inspect. Volumes pass through the stored preferences, which outrank the defaults at
// start-up and are read again when an effect plays. The static instance is cleared before each
// test, so an earlier manager cannot make a new one count as a duplicate.
class SoundManagerTest : public gametest::GameFixture {
 protected:
  SoundManagerTest() { SoundManager::instance.reset(); }

  SoundManager* Create() {
    auto& go = world.CreateObject("SoundManager");
    // Kept inactive until the sources and clips are set, because activation already applies the
    // stored volumes to the sources.
    go.SetActive(false);
    music = world.CreateObject("Music", &go).AddComponent<AudioSource>();
    sfx = world.CreateObject("Sfx", &go).AddComponent<AudioSource>();
    auto* sm = go.AddComponent<SoundManager>();
    sm->MusicAudioSource = music;
    sm->SfxAudioSource = sfx;
    // Each clip field holds its own name, so the clip found on the source tells which field was
    // used.
    sm->ClickSfx = "ClickSfx";
    sm->BackSfx = "BackSfx";
    sm->UpgradedSfx = "UpgradedSfx";
    sm->NotUpgradedSfx = "NotUpgradedSfx";
    sm->SimpleFireSfx = "SimpleFireSfx";
    sm->LaserFireSfx = "LaserFireSfx";
    sm->ThunderFireSfx = "ThunderFireSfx";
    sm->CeleberationSfx = "CeleberationSfx";
    go.SetActive(true);
    return sm;
  }
  AudioSource* music = nullptr;
  AudioSource* sfx = nullptr;
};

TEST_F(SoundManagerTest, EffectNamesSelectTheirClips) {
  SoundManager* sm = Create();
  // Written straight to the preferences after start-up left the source at 1, so hearing 0.7 shows
  // that PlaySfx reads the stored value.
  Prefs::SetFloat("SfxVolume", 0.7f);
  struct Case {
    const char* name;
    const char* clip;
    bool loop;
    float volume;
  } cases[] = {
      {"ClickSfx", "ClickSfx", false, 0.7f},
      {"BackSfx", "BackSfx", false, 0.7f},
      {"UpgradedSfx", "UpgradedSfx", false, 0.7f},
      {"NotUpgradedSfx", "NotUpgradedSfx", false, 0.7f},
      {"SimpleFire", "SimpleFireSfx", false, 0.7f},
      {"LaserFire", "LaserFireSfx", false, 0.7f},
      {"ThunderFire", "LaserFireSfx", false, 0.7f},  // thunder sounds like laser on purpose
      {"CeleberationSfx", "CeleberationSfx", true, 0.1f},
      {"BackSfx", "BackSfx", false, 0.7f},      // after the celebration: once, at the stored volume
      {"NoSuchSound", "BackSfx", false, 0.7f},  // unknown names replay the last clip
      {"clicksfx", "BackSfx", false, 0.7f},     // names are case-sensitive
  };
  // Row order matters, since all rows share one source: an unknown name expects the clip of the
  // row before it, and BackSfx after the celebration must undo both the loop and the 0.1 volume.
  for (auto c : cases) {
    sm->PlaySfx(c.name);
    EXPECT_EQ(sfx->clip, c.clip) << c.name;
    EXPECT_EQ(sfx->loop, c.loop) << c.name;
    EXPECT_FLOAT_EQ(sfx->volume(), c.volume) << c.name;
  }
}

TEST_F(SoundManagerTest, AFreshManagerPlaysWhatTheSetupGaveItsSource) {
  SoundManager* sm = Create();
  sfx->clip = "UpgradedSfx";
  sm->PlaySfx("Anything");
  EXPECT_EQ(sfx->clip, "UpgradedSfx");
}

TEST_F(SoundManagerTest, VolumesAreStoredOnFirstRunAndAppliedToTheSources) {
  Prefs::SetFloat("MusicVolume", 0.25f);  // kept: only a missing key gets its default
  // The preference has to be in place before this call, which fills in missing keys.
  Create();
  EXPECT_FLOAT_EQ(Prefs::GetFloat("MusicVolume"), 0.25f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("SfxVolume"), 1.0f);
  EXPECT_FLOAT_EQ(music->volume(), 0.25f);
  EXPECT_FLOAT_EQ(sfx->volume(), 1.0f);
}

TEST_F(SoundManagerTest, SliderVolumesTakeEffectAtOnceAndAreStored) {
  SoundManager* sm = Create();
  sm->MusicVolume(0.4f);
  sm->SfxVolume(0.3f);
  EXPECT_FLOAT_EQ(music->volume(), 0.4f);
  EXPECT_FLOAT_EQ(sfx->volume(), 0.3f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("MusicVolume"), 0.4f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("SfxVolume"), 0.3f);
  sm->PlaySfx("ClickSfx");
  EXPECT_FLOAT_EQ(sfx->volume(), 0.3f);
}

TEST_F(SoundManagerTest, ASecondCopyDestroysItselfAndInstanceMakesOneWhenMissing) {
  SoundManager* first = Create();
  // A Ref turns false once its object is destroyed, where a plain pointer would dangle. No frame
  // runs before the check, so the duplicate must go during AddComponent itself.
  engine::Ref<engine::GameObject> second(&world.CreateObject("SoundManager"));
  second->AddComponent<SoundManager>();
  EXPECT_FALSE(second);
  EXPECT_EQ(SoundManager::Instance(), first);
  // With the reference cleared, Instance() has to supply a manager rather than return null.
  SoundManager::instance.reset();
  SoundManager* made = SoundManager::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject().name, "SoundManager");
  made->PlaySfx("ClickSfx");  // no sources: nothing to play, no crash
}

}  // namespace
