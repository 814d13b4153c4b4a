/*
 * Renders sounds from small JSON descriptions and checks what can be measured in the samples:
 * pitch, loudness, brightness, length and channel count. The helpers at the top turn a rendered
 * buffer into a single number, while the builders supply valid JSON that a test then alters in one
 * place. Bad input is checked through the text of the thrown error. The file tests write into a
 * temporary directory of their own, and the closing test loads the game's real sound files from
 * the source tree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/Synth.h"
#include "engine/audio/SynthNotes.h"

using engine::PcmBuffer;
using nlohmann::json;

namespace {

// The measuring helpers turn seconds into sample indexes with this constant and ignore the
// buffer's own rate, so their results hold only for sounds rendered at 44100.
constexpr int kRate = 44100;

// Frequency estimate from rising zero crossings between two times (seconds), mono.
double CrossingRate(const PcmBuffer& sound, double from, double to) {
  const auto begin = static_cast<std::size_t>(from * kRate);
  // Clamping keeps the reads inside a short sound, but the division below still uses the full
  // window. A sound that ends before `to` therefore reads lower than its true pitch.
  const auto end = std::min(sound.samples.size(), static_cast<std::size_t>(to * kRate));
  int crossings = 0;
  // Starts one past `begin` because each step looks back one sample, which keeps a window starting
  // at 0 inside the buffer.
  for (std::size_t i = begin + 1; i < end; ++i) {
    // Strictly below zero, then zero or above: a sample of exactly 0 is counted once, and pure
    // silence gives no crossings.
    if (sound.samples[i - 1] < 0.0f && sound.samples[i] >= 0.0f) ++crossings;
  }
  // The count is whole, so a window of 0.2 s resolves steps of 5 Hz (88 crossings give 440) and
  // one of 0.08 s only 12.5 Hz. Tolerances in the tests have to be wider than that.
  return crossings / (to - from);
}

// Largest absolute sample in [from, to) seconds of a mono sound.
float PeakBetween(const PcmBuffer& sound, double from, double to) {
  const auto begin = static_cast<std::size_t>(from * kRate);
  const auto end = std::min(sound.samples.size(), static_cast<std::size_t>(to * kRate));
  // Stays 0 when the window lies past the end of the sound, the same result as for silence.
  float peak = 0.0f;
  for (std::size_t i = begin; i < end; ++i) peak = std::max(peak, std::fabs(sound.samples[i]));
  return peak;
}

// Share of the signal's energy in its sample-to-sample differences: higher for
// brighter sounds, so it compares filters without an FFT.
double Brightness(const PcmBuffer& sound, std::size_t begin, std::size_t end) {
  // Both sums grow with the square of the volume, so their ratio doesn't depend on loudness.
  // Samples alternating between 1 and -1 give 4, and slowly changing ones come close to 0. `end`
  // isn't clamped here, so callers must keep it within the buffer; an all-zero range would give
  // 0/0.
  double energy = 0.0, difference = 0.0;
  for (std::size_t i = begin + 1; i < end; ++i) {
    energy += sound.samples[i] * sound.samples[i];
    const double d = sound.samples[i] - sound.samples[i - 1];
    difference += d * d;
  }
  return difference / energy;
}

// The 0.3 s hold follows the attack, so the pitch windows used with it, which end at 0.3 s at the
// latest, close before the release begins.
json Tone(const std::string& wave, double freq) {
  return {{"wave", wave}, {"freq", freq}, {"envelope", {{"attack", 0.005}, {"hold", 0.3}, {"release", 0.01}}}};
}

// Catches only std::runtime_error, so another exception type, such as one thrown by the JSON
// library itself, escapes and fails the test. When nothing is thrown the placeholder text matches
// none of the expected messages and shows up in the failure output.
std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "(no error)";
}

TEST(SynthWaveform, EachWaveformPlaysItsPitch) {
  struct Case {
    const char* wave;
    double freq;
  };
  for (const Case c :
       {Case{"sine", 440}, Case{"square", 440}, Case{"triangle", 330}, Case{"saw", 220}, Case{"square", 1760}}) {
    const PcmBuffer sound = engine::RenderEffect(Tone(c.wave, c.freq));
    EXPECT_EQ(sound.channels, 1);
    // The margin of 3% is 6.6 Hz at the lowest pitch, 220, just above the 5 Hz step of this 0.2 s
    // window.
    EXPECT_NEAR(CrossingRate(sound, 0.05, 0.25), c.freq, c.freq * 0.03) << c.wave << " " << c.freq;
  }
}

TEST(SynthWaveform, NoiseIsBroadbandAndHeldNoiseFollowsItsRate) {
  const PcmBuffer white = engine::RenderEffect(json{{"wave", "noise"}, {"envelope", {{"hold", 0.3}}}});
  // Independent random samples go from negative to positive about one time in four, near 11000
  // times a second at this rate, so 5000 leaves plenty of room.
  EXPECT_GT(CrossingRate(white, 0.05, 0.25), 5000.0);
  // With noise, `freq` is the rate at which the value changes. A rising crossing needs a negative
  // value followed by a non-negative one, so there can be at most about one for every two values.
  const PcmBuffer held = engine::RenderEffect(Tone("noise", 500));
  EXPECT_LT(CrossingRate(held, 0.05, 0.25), 500.0);
}

TEST(SynthEnvelope, RisesDecaysHoldsAndFallsToSilence) {
  // Half volume keeps the sound below the limiter, which would flatten the peak.
  const json params = {
      {"wave", "sine"},
      {"freq", 1000},
      {"delay", 0.1},
      {"volume", 0.5},
      {"envelope", {{"attack", 0.05}, {"decay", 0.05}, {"sustain", 0.5}, {"hold", 0.1}, {"release", 0.1}}}};
  const PcmBuffer sound = engine::RenderEffect(params);
  // Sustain is a level, not a duration, so the length is the delay plus 0.05 + 0.05 + 0.1 + 0.1.
  // The attack runs from 0.1 to 0.15 s, the decay to 0.2, the hold to 0.3 and the release to 0.4;
  // the windows below are placed by these times.
  EXPECT_NEAR(sound.seconds(), 0.1 + 0.3, 0.001);
  EXPECT_EQ(PeakBetween(sound, 0.0, 0.1), 0.0f) << "silent before the delayed start";
  const float top = PeakBetween(sound, 0.145, 0.155);
  EXPECT_NEAR(top, sound.peak(), 0.01) << "loudest at the end of the attack";
  EXPECT_LT(PeakBetween(sound, 0.1, 0.11), 0.25f * top) << "attack starts quiet";
  EXPECT_NEAR(PeakBetween(sound, 0.21, 0.29), 0.5f * top, 0.03f) << "sustain level";
  EXPECT_LT(PeakBetween(sound, 0.39, 0.4), 0.01f) << "release ends in silence";
  EXPECT_EQ(sound.samples.front(), 0.0f);
}

TEST(SynthPitch, SlidesGoTheWayTheyAreWritten) {
  struct Case {
    json slide;
    bool rises;
  };
  for (const Case& c :
       {Case{{{"to", 200}}, false}, Case{{{"semitones", 12}}, true}, Case{{{"to", 1600}, {"curve", "linear"}}, true}}) {
    json params = Tone("sine", 800);
    params["slide"] = c.slide;
    const PcmBuffer sound = engine::RenderEffect(params);
    // Compares a window near the start with one near the end. Only the direction is checked, not
    // the shape of the curve: 800 falls to 200, or rises to 1600 by twelve semitones or by a
    // linear slide.
    const double early = CrossingRate(sound, 0.0, 0.08);
    const double late = CrossingRate(sound, 0.22, 0.3);
    EXPECT_EQ(late > early, c.rises) << c.slide.dump() << " early " << early << " late " << late;
  }
}

TEST(SynthPitch, StepsPlayTheirNotesAtTheirTimes) {
  const json params = {
      {"wave", "sine"},
      {"envelope", {{"release", 0.01}}},
      {"steps", {{{"at", 0.0}, {"note", "A4"}, {"length", 0.1}}, {{"at", 0.2}, {"note", "A5"}, {"length", 0.1}}}}};
  const PcmBuffer sound = engine::RenderEffect(params);
  EXPECT_NEAR(CrossingRate(sound, 0.01, 0.09), 440.0, 25.0);
  // The first note lasts 0.1 s plus a release of 0.01 s, so it is over by 0.11 s and the gap up to
  // 0.2 s must be silent.
  EXPECT_LT(PeakBetween(sound, 0.12, 0.19), 0.001f);
  EXPECT_NEAR(CrossingRate(sound, 0.21, 0.29), 880.0, 25.0);
}

TEST(SynthFilter, LowPassDarkensHighPassBrightensSweepsMove) {
  const json noise = {{"wave", "noise"}, {"envelope", {{"hold", 0.3}}}};
  const auto brightness = [](const json& params) {
    const PcmBuffer sound = engine::RenderEffect(params);
    // Leaves out 500 samples, about 11 ms, at both ends so that the onset, the filter settling and
    // the release don't affect the comparison.
    return Brightness(sound, 500, sound.samples.size() - 500);
  };
  json lowPassed = noise;
  lowPassed["lowpass"] = {{"cutoff", 1000}};
  json highPassed = noise;
  highPassed["highpass"] = {{"cutoff", 8000}};
  EXPECT_LT(brightness(lowPassed), 0.5 * brightness(noise));
  EXPECT_GT(brightness(highPassed), 1.2 * brightness(noise));

  json swept = noise;
  swept["lowpass"] = {{"cutoff", 10000}, {"to", 300}};
  const PcmBuffer sound = engine::RenderEffect(swept);
  // The hold alone is 13230 samples, so both ranges fit. The first ends at about 0.09 s, while the
  // cutoff is still high, and the second starts at about 0.2 s, when it has fallen most of the
  // way.
  EXPECT_GT(Brightness(sound, 500, 4000), 3.0 * Brightness(sound, 9000, 12500));
}

// Builds a song with one voice. Note lengths are in beats, and the patterns accepted in these
// tests fit the loop a whole number of times: 1 beat in 8, 3 in 9, 4 in 4. Three beats in a loop
// of four are rejected, as SynthErrors checks.
json Music(double bpm, int beatsPerBar, int bars, const std::string& notes) {
  return {{"kind", "music"},
          {"bpm", bpm},
          {"beatsPerBar", beatsPerBar},
          {"bars", bars},
          {"instruments", {{"beep", {{"wave", "triangle"}, {"envelope", {{"release", 0.05}}}}}}},
          {"voices", {{{"instrument", "beep"}, {"notes", notes}}}}};
}

TEST(SynthMusic, LoopLastsItsBarsAndBeats) {
  struct Case {
    double bpm;
    int beatsPerBar;
    int bars;
    const char* notes;
  };
  for (const Case c : {Case{120, 4, 2, "C4:1"}, Case{90, 3, 3, "C4:1 r:2"}, Case{150, 4, 1, "C4+E4+G4:4"}}) {
    const PcmBuffer loop = engine::RenderMusic(Music(c.bpm, c.beatsPerBar, c.bars, c.notes));
    EXPECT_EQ(loop.channels, 2);
    // Two bars of four beats at 120 bpm last 4 s, or 176400 frames. The exact match means that no
    // release tail may lengthen the loop.
    EXPECT_EQ(loop.frames(), static_cast<std::size_t>(std::lround(c.bars * c.beatsPerBar * 60.0 / c.bpm * kRate)));
    EXPECT_GT(loop.peak(), 0.05f);
  }
}

TEST(SynthMusic, TailsRingingPastTheEndWrapToTheStart) {
  json pattern = Music(120, 4, 1, "r:3 A4:1");
  // A beat lasts 0.5 s, so the note plays from 1.5 to 2 s, where the loop ends. The release of 1 s
  // has to sound over the first second instead.
  pattern["instruments"]["beep"]["envelope"]["release"] = 1.0;
  const PcmBuffer loop = engine::RenderMusic(pattern);
  float startPeak = 0.0f;
  // Samples are interleaved left and right, so this covers 4410 frames, the first 0.1 s.
  for (std::size_t i = 0; i < 2 * 4410; ++i) startPeak = std::max(startPeak, std::fabs(loop.samples[i]));
  EXPECT_GT(startPeak, 0.05f) << "the release of the last note is heard at the start";
  // Compares left with left: the last sample belongs to the right channel, so the final left one
  // is at size - 2.
  const float seam = std::fabs(loop.samples.front() - loop.samples[loop.samples.size() - 2]);
  EXPECT_LT(seam, 0.05f) << "no jump where the loop joins";
}

TEST(SynthMusic, PanAndVelocityShapeEachNote) {
  json pattern = Music(120, 4, 1, "A4:2@0.5 A4:2");
  pattern["voices"][0]["pan"] = 1.0;
  pattern["voices"][0]["volume"] = 0.5;  // below the limiter
  const PcmBuffer loop = engine::RenderMusic(pattern);
  float left = 0.0f, softRight = 0.0f, loudRight = 0.0f;
  for (std::size_t f = 0; f < loop.frames(); ++f) {
    left = std::max(left, std::fabs(loop.samples[2 * f]));
    // Each note fills half of the loop, so the frame's position decides which note's peak is
    // updated.
    float& right = f < loop.frames() / 2 ? softRight : loudRight;
    right = std::max(right, std::fabs(loop.samples[2 * f + 1]));
  }
  EXPECT_EQ(left, 0.0f);
  EXPECT_NEAR(softRight, 0.5f * loudRight, 0.02f);
}

TEST(SynthNotes, NamesMapToEqualTemperament) {
  struct Case {
    const char* name;
    double hz;
  };
  // The frequencies follow from A4 = 440: C4 lies nine semitones lower, 440 * 2^(-9/12) = 261.626.
  // The list also covers a negative octave and a lowercase letter, where "b4" is the note B and
  // not a flat.
  for (const Case c : {Case{"A4", 440.0}, Case{"C4", 261.626}, Case{"F#3", 184.997}, Case{"Bb2", 116.541},
                       Case{"C-1", 8.176}, Case{"b4", 493.883}}) {
    // Must be an ASSERT, since the next line dereferences the optional.
    ASSERT_TRUE(engine::NoteFrequency(c.name).has_value()) << c.name;
    EXPECT_NEAR(*engine::NoteFrequency(c.name), c.hz, 0.01) << c.name;
  }
  // "r" means a rest in a song's notes, but it isn't a note name.
  for (const char* bad : {"", "H4", "C", "C#", "C44", "4C", "C#b4", "r"}) {
    EXPECT_FALSE(engine::NoteFrequency(bad).has_value()) << bad;
  }
}

TEST(SynthErrors, BadFieldsNameTheSourceAndTheField) {
  struct Case {
    json params;
    const char* expected;
  };
  const json beep = {{"wave", "sine"}};
  // The expected texts are fragments of the message. Paths to nested fields count layers from 0,
  // so the misspelt field in the second layer is reported under layers[1]. The length case adds
  // delay, hold and release: 5 + 10 + 10 = 25 s, over the limit of 20.
  const std::vector<Case> effects = {
      {{{"wave", "sine"}, {"volme", 1}}, "ClickSfx.json: volme: unknown field"},
      {{{"layers", {beep, {{"envelope", {{"atack", 0.1}}}}}}}, "layers[1].envelope.atack: unknown field"},
      {{{"freq", "high"}}, "freq: must be a number"},
      {{{"freq", -5}}, "freq: must be between"},
      {{{"wave", "organ"}}, "wave: must be one of"},
      {{{"note", "H2"}}, "note: \"H2\" is not a note name"},
      {{{"freq", 440}, {"note", "A4"}}, "give either freq or note"},
      {{{"slide", {{"to", 100}, {"semitones", 3}}}}, "slide: give exactly one of"},
      {{{"envelope", {{"attack", 0}}}}, "envelope.attack: must be between"},
      {{{"steps", json::array()}}, "steps: must not be empty"},
      {{{"kind", "music"}}, "kind: must be \"effect\""},
      {{{"envelope", {{"hold", 10}, {"release", 10}}}, {"delay", 5}}, "longer than 20 seconds"},
      {json::array(), "top level: must be an object"},
  };
  for (const Case& c : effects) {
    EXPECT_NE(ErrorOf([&] { engine::RenderEffect(c.params, "ClickSfx.json"); }).find(c.expected), std::string::npos)
        << "expected \"" << c.expected
        << "\", got: " << ErrorOf([&] { engine::RenderEffect(c.params, "ClickSfx.json"); });
  }

  // Each variant starts from a valid song and breaks one thing, so the expected error can come
  // only from that change.
  json steps = Music(120, 4, 1, "C4:4");
  steps["instruments"]["beep"]["steps"] = {{{"at", 0}}};
  json unknownInstrument = Music(120, 4, 1, "C4:4");
  unknownInstrument["voices"][0]["instrument"] = "harp";
  json missingBars = Music(120, 4, 1, "C4:4");
  missingBars.erase("bars");
  // In the last case 100 bars of four beats at 120 bpm make 200 s, over the limit of 120.
  const std::vector<Case> music = {
      {Music(120, 4, 1, "C4:3"), "voices[0].notes: the notes last 3"},
      {Music(120, 4, 1, "C4:1 Q4:3"), "voices[0].notes: token \"Q4:3\""},
      {Music(120, 4, 1, "C4:0 r:4"), "must be a positive number"},
      {Music(120, 4, 1, "C4:4@9"), "velocity must be at most 2"},
      {Music(120, 4, 1, ""), "there are no notes"},
      {steps, "instruments.beep.steps: only effects have steps"},
      {unknownInstrument, "\"harp\" is not in instruments"},
      {missingBars, "bars: is missing"},
      {Music(120, 4, 100, "C4:4"), "longer than 120 seconds"},
  };
  for (const Case& c : music) {
    const std::string error = ErrorOf([&] { engine::RenderMusic(c.params, "PlayMusic.json"); });
    EXPECT_NE(error.find(c.expected), std::string::npos) << "expected \"" << c.expected << "\", got: " << error;
    // rfind with position 0 can match only at the start, so this checks that the source name comes
    // first.
    EXPECT_EQ(error.rfind("PlayMusic.json: ", 0), 0u) << error;
  }
}

// Gives each test a directory named after the test, so tests in one run don't see each other's
// files. TearDown also runs after a failed ASSERT and deletes the directory with its contents.
class SynthFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("synth_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string write(const std::string& name, const std::string& text) const {
    const auto path = (dir_ / name).string();
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned.
    std::ofstream(path) << text;
    return path;
  }
  std::vector<unsigned char> bytes(const std::string& path) const {
    // Binary mode stops newline translation on Windows, which would change the bytes and the file
    // size.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path dir_;
};

// Reads a little-endian number of up to 4 bytes, starting with the highest byte: 0x22 0x56 gives
// 0x56, then 0x5622 = 22050. There is no bounds check, so callers check the size first or know the
// layout.
std::uint32_t Le(const std::vector<unsigned char>& b, std::size_t at, int size) {
  std::uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = (v << 8) | b[at + i];
  return v;
}

TEST_F(SynthFileTest, WavHeaderAndSamplesAreSixteenBitPcm) {
  PcmBuffer sound;
  sound.channels = 2;
  sound.sampleRate = 22050;
  sound.samples = {0.0f, 0.5f, -0.5f, 3.0f};  // the last one is far too loud
  const std::string path = (dir_ / "out.wav").string();
  engine::WriteWav(sound, path);
  const auto b = bytes(path);
  // A 44-byte header and four samples of 2 bytes. A wrong size has to stop the test here, because
  // the reads below index without checks.
  ASSERT_EQ(b.size(), 44u + 8u);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
  // The RIFF size leaves out the first 8 bytes of the file: 52 - 8 = 44.
  EXPECT_EQ(Le(b, 4, 4), 36u + 8u);
  EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(Le(b, 16, 4), 16u);
  EXPECT_EQ(Le(b, 20, 2), 1u);  // PCM
  EXPECT_EQ(Le(b, 22, 2), 2u);  // channels
  EXPECT_EQ(Le(b, 24, 4), 22050u);
  // Bytes per second: a stereo frame of 16-bit samples takes 4 bytes.
  EXPECT_EQ(Le(b, 28, 4), 22050u * 4u);
  EXPECT_EQ(Le(b, 32, 2), 4u);
  EXPECT_EQ(Le(b, 34, 2), 16u);
  EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
  EXPECT_EQ(Le(b, 40, 4), 8u);
  // Le returns an unsigned value, and the cast brings back the sign: 0xC000 is read as 49152 and
  // becomes -16384.
  const auto sample = [&](int i) { return static_cast<std::int16_t>(Le(b, 44 + 2 * i, 2)); };
  EXPECT_EQ(sample(0), 0);
  EXPECT_NEAR(sample(1), 16384, 2);
  EXPECT_NEAR(sample(2), -16384, 2);
  EXPECT_LE(sample(3), std::lround(0.95 * 32767)) << "soft-limited, never clipped";
  EXPECT_GT(sample(3), static_cast<int>(0.85 * 32767));
}

TEST_F(SynthFileTest, NormalizingOptionSetsThePeak) {
  PcmBuffer sound;
  sound.samples = {0.1f, -0.2f, 0.05f};
  const std::string path = (dir_ / "quiet.wav").string();
  engine::WriteWav(sound, path, {.normalizeTo = 0.8f});
  const auto b = bytes(path);
  // The largest magnitude is 0.2, so everything is scaled by 4. Byte 46 holds the second sample,
  // -0.2, which becomes -0.8; its sign must survive.
  EXPECT_NEAR(static_cast<std::int16_t>(Le(b, 46, 2)), -0.8 * 32767, 2);
}

TEST_F(SynthFileTest, LoaderRendersByKindAndReportsBadFiles) {
  const auto effect = engine::LoadSynthFile(write("beep.json", R"({"kind": "effect", "freq": 440})"));
  // The channel count shows which renderer ran: effects are mono and music is stereo.
  EXPECT_EQ(effect.channels, 1);
  const auto music = engine::LoadSynthFile(write("tune.json", Music(120, 4, 1, "C4:4").dump()));
  EXPECT_EQ(music.channels, 2);

  struct Case {
    std::string path;
    const char* expected;
  };
  const std::vector<Case> bad = {
      {(dir_ / "missing.json").string(), "cannot open"},
      {write("broken.json", R"({"kind": "effect",)"), "not valid JSON"},
      {write("nokind.json", R"({"freq": 440})"), "kind: is missing"},
      {write("odd.json", R"({"kind": "jingle"})"), "kind: must be \"effect\" or \"music\""},
      {write("typo.json", R"({"kind": "effect", "frq": 440})"), "frq: unknown field"},
  };
  for (const Case& c : bad) {
    const std::string error = ErrorOf([&] { engine::LoadSynthFile(c.path); });
    EXPECT_EQ(error.rfind(c.path + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
  // The parent directories don't exist, so opening the file for writing must fail with an error
  // and not pass silently.
  EXPECT_NE(ErrorOf([&] { engine::WriteWav(effect, (dir_ / "no/such/dir.wav").string()); }).find("cannot open"),
            std::string::npos);
}

TEST(SynthLimiter, LeavesQuietSamplesAndBendsLoudOnesUnderTheCeiling) {
  PcmBuffer sound;
  sound.samples = {0.3f, -0.7f, 0.8f, -1.5f, 10.0f};
  sound.softLimit(0.95f);
  // Compared exactly, because samples below the bend must pass through untouched. The bend starts
  // somewhere from 0.7 up to 0.8, and negative samples are treated like positive ones.
  EXPECT_EQ(sound.samples[0], 0.3f);
  EXPECT_EQ(sound.samples[1], -0.7f);
  EXPECT_GT(sound.samples[2], 0.76f);
  EXPECT_LT(sound.samples[2], 0.8f);
  EXPECT_LT(sound.samples[3], -0.9f);
  EXPECT_GT(sound.samples[3], -0.95f);
  // Allows the ceiling itself, since so loud a sample may round to it. The next check makes sure
  // that a louder input doesn't come out quieter.
  EXPECT_LE(sound.samples[4], 0.95f);
  EXPECT_GE(sound.samples[4], std::fabs(sound.samples[3]));
}

// Every sound the game ships renders cleanly: not empty, no clipping, fire sounds short
// enough for ten volleys a second, and effects starting from silence.
TEST(SynthAssets, EveryGameSoundRendersCleanly) {
  const std::filesystem::path folder = std::filesystem::path(MOONBROOM_SOURCE_ASSETS) / "audio";
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().stem().string();
    // Recorded before the checks, so a sound that fails an EXPECT still counts as present in the
    // list below.
    names.push_back(name);
    SCOPED_TRACE(name);
    const PcmBuffer sound = engine::LoadSynthFile(entry.path().string());
    ASSERT_GT(sound.frames(), 0u);
    EXPECT_GT(sound.peak(), 0.1f);
    EXPECT_LE(sound.peak(), 0.95f);
    // The length limit is chosen by file name, so a new sound gets it as soon as its name contains
    // "Fire".
    if (name.find("Fire") != std::string::npos) {
      EXPECT_LT(sound.seconds(), 0.1f);
    }
    // Mono means an effect. Music is left out because tails wrapped from the end of the loop may
    // already sound in its first frame.
    if (sound.channels == 1) {
      EXPECT_LT(std::fabs(sound.samples.front()), 0.01f);
    }
  }
  // The loop above checks only the files it finds, so a deleted or renamed sound would go
  // unnoticed without this list. The entries must match the file names letter for letter.
  for (const char* expected : {"ClickSfx", "BackSfx", "UpgradedSfx", "NotUpgradedSfx", "SimpleFireSfx", "LaserFireSfx",
                               "ThunderFireSfx", "CeleberationSfx", "MenuMusic", "PlayMusic"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
  }
}

}  // namespace
