// Audio sources on the mixer (SDL's dummy driver, which plays in real time
// without a device) and the silent fallback when no device opens.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/PcmBuffer.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Loader.h"
#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "engine/services/DataError.h"
#include "engine/services/Log.h"
#include "tests/engine/TestAssets.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;

// Plays short generated sounds through the process-wide AudioSystem and checks sources by state,
// channel and elapsed real time. Source writes a tone, then hangs a source for it on a new object
// in the test's world; the test itself starts it. The audio device outlives single tests, so
// whoever changes the driver variable must shut the system down before the next sound opens it
// again.
class AudioTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Closes a device that earlier tests may have opened, so that the next open reads the driver
    // variable. The variable is set without overwriting, so a driver chosen outside the test stays
    // in force.
    AudioSystem::Instance().Shutdown();
  }
  static void TearDownTestSuite() { AudioSystem::Instance().Shutdown(); }
  // Each test has its own asset folder, so clips loaded from an earlier test's files must not
  // linger.
  void SetUp() override { AudioClip::ClearCache(); }

  // A sine tone of `seconds` as audio/NAME.wav.
  void Tone(const std::string& name, float seconds) {
    PcmBuffer pcm;
    pcm.samples.resize(static_cast<size_t>(seconds * static_cast<float>(pcm.sampleRate)));
    // A step of 0.06 radians gives one wave about every 105 samples, at half of full scale.
    for (size_t i = 0; i < pcm.samples.size(); ++i) pcm.samples[i] = 0.5f * std::sin(static_cast<float>(i) * 0.06f);
    std::filesystem::create_directories(assets.root() + "/audio");
    WriteWav(pcm, assets.root() + "/audio/" + name + ".wav");
  }
  // One name serves as file, object and clip, so two sources in a test need different names to
  // have different sounds.
  AudioSource& Source(const std::string& name, float seconds) {
    Tone(name, seconds);
    auto* source = world.CreateObject(name).AddComponent<AudioSource>();
    source->clip = name;
    return *source;
  }
  // Seconds until the source stops, polled; a limit keeps a stuck sound from hanging the run.
  static float SecondsUntilStopped(const AudioSource& source, float limit = 3) {
    const auto start = Clock::now();
    // Polling every 10 ms makes the result slightly late. A sound that never stops yields about
    // `limit`, so a caller's upper bound must lie below it to catch that.
    while (source.isPlaying() && Clock::now() - start < std::chrono::duration<float>(limit))
      std::this_thread::sleep_for(10ms);
    return std::chrono::duration<float>(Clock::now() - start).count();
  }

  // Declared before the world, so the files outlive the objects that use them: members are
  // destroyed in reverse order.
  enginetest::TestAssets assets;
  World world;
};

TEST_F(AudioTest, TheDummyDeviceOpens) { EXPECT_TRUE(AudioSystem::Instance().EnsureOpen()); }

TEST_F(AudioTest, PlaysPausesStopsAndEndsOnItsOwn) {
  AudioSource& s = Source("Beep", 0.3f);
  EXPECT_FALSE(s.isPlaying());
  s.Play();
  EXPECT_TRUE(s.isPlaying());
  s.Pause();
  EXPECT_FALSE(s.isPlaying());
  s.UnPause();
  EXPECT_TRUE(s.isPlaying());
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  s.Play();
  const float heard = SecondsUntilStopped(s);
  // The tone lasts 0.3 s; the wide bounds allow for mixer blocks and a busy machine, while 2.5
  // stays under the helper's limit of 3.
  EXPECT_GT(heard, 0.2f);
  EXPECT_LT(heard, 2.5f);
}

TEST_F(AudioTest, ALoopPlaysUntilStopped) {
  AudioSource& s = Source("Hum", 0.1f);
  s.loop = true;
  s.Play();
  // Four times the tone's length, so a sound played once would have ended.
  std::this_thread::sleep_for(400ms);
  EXPECT_TRUE(s.isPlaying());
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, ASecondPlayStartsAgainFromTheBeginning) {
  AudioSource& s = Source("Zap", 0.5f);
  s.Play();
  const int channel = s.channel();
  std::this_thread::sleep_for(350ms);
  s.Play();
  // 650 ms after the first start but only 300 ms into the second, so a 500 ms tone still sounds
  // only if it was restarted.
  std::this_thread::sleep_for(300ms);  // past the end of the first play
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(s.channel(), channel);
  EXPECT_GT(SecondsUntilStopped(s), 0.0f);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, VolumeIsClampedAndThePlayingChannelFollows) {
  AudioSource& s = Source("Chime", 1.0f);
  // Looping keeps the channel busy while the cases run, so its volume can be read each time.
  s.loop = true;
  s.Play();
  // Not-a-number has its own row because an ordinary clamp such as std::clamp would hand it back
  // unchanged; here it must become silence.
  const struct {
    float set, expected;
  } cases[] = {
      {0.5f, 0.5f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}, {0.25f, 0.25f}};
  for (const auto& c : cases) {
    s.SetVolume(c.set);
    EXPECT_FLOAT_EQ(s.volume(), c.expected) << c.set;
    // A volume of -1 only queries the channel. The mixer's scale ends at 128, so 0.25 must read as
    // 32.
    EXPECT_EQ(Mix_Volume(s.channel(), -1), std::lround(c.expected * MIX_MAX_VOLUME)) << c.set;
  }
}

TEST_F(AudioTest, PlayOnAwakeStartsEachTimeTheSourceIsSwitchedOn) {
  Tone("Tune", 0.2f);
  for (bool playOnAwake : {true, false}) {
    assets.Write("templates/Radio.json", std::string(R"({"name": "Radio", "components": [
        {"type": "AudioSource", "clip": "Tune", "loop": true, "volume": 0.5, "playOnAwake": )") +
                                             (playOnAwake ? "true" : "false") + "}]}");
    GameObject* radio = engine::Instantiate(world, "Radio");
    ASSERT_NE(radio, nullptr);
    auto* source = radio->GetComponent<AudioSource>();
    EXPECT_EQ(source->isPlaying(), playOnAwake);
    radio->SetActive(false);
    // The clip loops, so silence here means that switching the object off stopped it, not that it
    // ran out.
    EXPECT_FALSE(source->isPlaying());
    radio->SetActive(true);
    EXPECT_EQ(source->isPlaying(), playOnAwake);
    // Removes this pass's radio at once, before the next pass builds its own from the rewritten
    // template.
    world.DestroyImmediate(*radio);
  }
}

TEST_F(AudioTest, AMissingClipIsALoadErrorInDataAndSilenceAtRunTime) {
  assets.Write("templates/Mute.json",
               R"({"name": "Mute", "components": [{"type": "AudioSource", "clip": "Nowhere"}]})");
  EXPECT_THROW(engine::Instantiate(world, "Mute"), LoadError);

  // Empties the log of anything the failed load above wrote, so that the count below covers only
  // the Play calls.
  Log::TakeRecent();
  auto* source = world.CreateObject("Speaker").AddComponent<AudioSource>();
  source->Play();  // no clip at all: nothing to do
  source->clip = "Nowhere";
  source->Play();
  // A second attempt at the same missing clip must stay quiet in the log: one report is expected
  // for both.
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  int reports = 0;
  for (const std::string& line : Log::TakeRecent()) reports += line.find("Nowhere") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

TEST_F(AudioTest, MusicLoopsOnItsOwnChannelAndTheNewestMusicWins) {
  AudioSource& menu = Source("MenuTune", 0.1f);
  AudioSource& play = Source("PlayTune", 0.1f);
  AudioSource& click = Source("Click", 0.5f);
  menu.isMusic = play.isMusic = true;
  menu.Play();
  click.Play();
  EXPECT_EQ(menu.channel(), AudioSystem::kMusicChannel);
  EXPECT_NE(click.channel(), AudioSystem::kMusicChannel);
  // Three lengths of the menu tune, yet short of the click's 0.5 s, so the click should still be
  // sounding at the last check.
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(menu.isPlaying());  // a music source loops without being asked
  // Both music sources share the one music channel, so starting this one displaces the other; the
  // effect on its own channel goes on.
  play.Play();
  EXPECT_FALSE(menu.isPlaying());
  EXPECT_TRUE(play.isPlaying());
  EXPECT_TRUE(click.isPlaying());
}

TEST_F(AudioTest, EffectsFromTheSynthesiserPlay) {
  assets.Write("audio/Blip.json", R"({"kind": "effect", "wave": "square", "note": "C5", "envelope": {"hold": 0.2}})");
  auto clip = AudioClip::Load("Blip");
  // The hold alone takes 0.2 s, so the clip must be longer than that.
  EXPECT_GT(clip->length(), 0.2f);
  EXPECT_NE(clip->chunk(), nullptr);
  auto* source = world.CreateObject("Synth").AddComponent<AudioSource>();
  source->clip = "Blip";
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  assets.Write("audio/Broken.json", R"({"kind": "effect", "wave": "kazoo"})");
  EXPECT_THROW(AudioClip::Load("Broken"), std::runtime_error);
}

// A two-second loop (one bar of four beats at 120 bpm); `instrument` names the one its voice plays.
std::string Loop(const std::string& instrument = "beep") {
  // Only "beep" is defined, so passing another name yields a loop whose voice refers to an
  // instrument it lacks.
  return R"({"kind": "music", "bpm": 120, "bars": 1, "instruments": {"beep": {"wave": "square"}},
             "voices": [{"instrument": ")" +
         instrument + R"(", "notes": "C4:2 E4:2"}]})";
}

TEST_F(AudioTest, AMusicLoopRendersBesideTheFramesAndStartsWhenReady) {
  assets.Write("audio/Loop.json", Loop());
  auto* music = world.CreateObject("Music").AddComponent<AudioSource>();
  music->clip = "Loop";
  music->isMusic = true;
  music->Play();
  EXPECT_TRUE(music->isPlaying()) << "playing, if not yet heard";
  // The length comes from the fields, 4 beats * 60 / 120 = 2 s, and is not tied to the music being
  // heard yet.
  EXPECT_FLOAT_EQ(AudioClip::Load("Loop")->length(), 2.0f);
  const auto start = Clock::now();
  while (!Mix_Playing(AudioSystem::kMusicChannel) && Clock::now() - start < 5s) {
    // No frames run in this test, so it calls StartWaiting itself until the rendered loop reaches
    // the channel, for 5 s at most.
    AudioSystem::Instance().StartWaiting();
    std::this_thread::sleep_for(5ms);
  }
  EXPECT_TRUE(Mix_Playing(AudioSystem::kMusicChannel));
  EXPECT_NE(AudioClip::Load("Loop")->chunk(), nullptr);
  // Its fields are checked before it goes to the background.
  assets.Write("audio/BrokenLoop.json", Loop("kazoo"));
  // The error must come out of Load itself, where the caller can catch it, and must name the
  // missing instrument.
  try {
    AudioClip::Load("BrokenLoop");
    ADD_FAILURE() << "a loop playing an instrument it does not have loaded";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("kazoo"), std::string::npos) << e.what();
  }
}

TEST_F(AudioTest, WithoutADeviceSoundsPlaySilentlyForTheirLength) {
  // Copied into a string because the pointer from getenv may not survive the setenv that follows.
  const std::string driver = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
  ::setenv("SDL_AUDIODRIVER", "no-such-device", 1);
  // The driver variable is read when the device opens, so the open one has to go before the false
  // name can take effect.
  AudioSystem::Instance().Shutdown();
  Log::TakeRecent();
  AudioSource& once = Source("Quiet", 0.2f);
  AudioSource& looped = Source("QuietLoop", 0.05f);
  looped.loop = true;
  once.Play();
  looped.Play();
  // There is no device to pass a volume to, and the call must still be harmless.
  looped.SetVolume(0.3f);
  EXPECT_FALSE(AudioSystem::Instance().isOpen());
  EXPECT_TRUE(once.isPlaying());
  const float heard = SecondsUntilStopped(once);
  EXPECT_GT(heard, 0.15f);
  EXPECT_LT(heard, 1.0f);
  // The wait above was several times this sound's 0.05 s, so only looping can keep it playing.
  EXPECT_TRUE(looped.isPlaying());
  looped.Stop();
  EXPECT_FALSE(looped.isPlaying());
  // Nobody hears it: a loop is not rendered, but its fields are still checked.
  assets.Write("audio/SilentLoop.json", Loop());
  auto loop = AudioClip::Load("SilentLoop");
  EXPECT_FLOAT_EQ(loop->length(), 2.0f);
  EXPECT_EQ(loop->chunk(), nullptr);
  assets.Write("audio/SilentBrokenLoop.json", Loop("kazoo"));
  EXPECT_THROW(AudioClip::Load("SilentBrokenLoop"), DataError);

  ::setenv("SDL_AUDIODRIVER", driver.empty() ? "dummy" : driver.c_str(), 1);
  // Closes the silent state, so that later tests open a device with the restored driver.
  AudioSystem::Instance().Shutdown();
}

}  // namespace
