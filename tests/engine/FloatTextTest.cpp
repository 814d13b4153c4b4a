// The browser build reads and writes floating-point numbers with
// engine::FloatText; the desktop build with the standard library. Both must
// give the same text for every number, so the fallback is checked here
// against the standard calls it stands in for.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/FloatText.h"

namespace {

// Without a format or precision, to_chars writes the shortest text that reads back as the same
// value. 64 characters are ample for that, even for a double.
template <typename T>
std::string Standard(T v) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  EXPECT_EQ(ec, std::errc());
  return std::string(buf, end);
}

// The same call shape and buffer as Standard, so the two texts can be compared directly.
template <typename T>
std::string Fallback(T v) {
  char buf[64];
  auto [end, ec] = engine::FloatText::Write(buf, buf + sizeof buf, v);
  EXPECT_EQ(ec, std::errc());
  return std::string(buf, end);
}

TEST(FloatText, WritesWhatTheStandardWritesForChosenFloats) {
  const float denormMin = std::numeric_limits<float>::denorm_min();
  // Includes both zeros, infinities, denormals and neighbours of round numbers. 16777217 has no
  // float of its own and becomes 16777216, because above 2^24 floats lie 2 apart.
  const std::vector<float> values = {
      0.0f,
      -0.0f,
      1.0f,
      -1.0f,
      0.1f,
      0.5f,
      1.5f,
      2.25f,
      100.0f,
      1e5f,
      123456.0f,
      1234567.0f,
      1e7f,
      16777216.0f,
      16777217.0f,
      1e20f,
      3.4028235e38f,
      1e-5f,
      0.0001f,
      0.001f,
      1.17549435e-38f,
      denormMin,
      8.589973e9f,
      9.5e-5f,
      0.3f,
      2.0f / 3.0f,
      60.0f,
      1.0f / 60.0f,
      -273.15f,
      7.0e-45f,
      4.2e-41f,
      std::numeric_limits<float>::infinity(),
      -std::numeric_limits<float>::infinity(),
      std::nextafter(1.0f, 0.0f),
      std::nextafter(1.0f, 2.0f),
      std::nextafter(1024.0f, 0.0f),
  };
  for (float v : values) EXPECT_EQ(Fallback(v), Standard(v)) << "bits " << std::bit_cast<uint32_t>(v);
}

// Every float the sweep lands on: all exponents, many significands, both signs.
TEST(FloatText, WritesWhatTheStandardWritesAcrossAllFloats) {
  // Stops after ten mismatches, so a broken writer does not flood the report.
  int mismatches = 0;
  // The counter has 64 bits because a 32-bit one would wrap around and never reach the end. The
  // odd step varies the low bits as well and visits about 65,500 patterns.
  for (uint64_t bits = 0; bits < (1ull << 32) && mismatches < 10; bits += 65521) {
    float v = std::bit_cast<float>(static_cast<uint32_t>(bits));
    // NaN has many bit patterns and no single text to hold the fallback to, so it is left out.
    if (std::isnan(v)) continue;
    std::string got = Fallback(v), want = Standard(v);
    if (got != want) {
      ++mismatches;
      ADD_FAILURE() << "bits " << bits << ": " << got << " instead of " << want;
    }
  }
}

// Every power of two is where the gap below is half the gap above.
TEST(FloatText, WritesWhatTheStandardWritesAtPowersOfTwo) {
  // From the smallest denormal, 2^-149, to the largest power of two a float can hold. The
  // neighbour below the first one is zero.
  for (int e = -149; e <= 127; ++e) {
    float v = std::ldexp(1.0f, e);
    EXPECT_EQ(Fallback(v), Standard(v)) << "2^" << e;
    EXPECT_EQ(Fallback(std::nextafter(v, 0.0f)), Standard(std::nextafter(v, 0.0f))) << "below 2^" << e;
  }
}

TEST(FloatText, WritesWhatTheStandardWritesForDoubles) {
  // A fixed seed gives the same doubles in each run, so a failure can be repeated.
  std::mt19937_64 bitsSource(14);
  std::vector<double> values = {
      0.0, 1.0, 0.1, 1.0 / 3.0, 1e22, 1e23, 5e-324, 1.7976931348623157e308, 0.016666666666666666};
  for (int i = 0; i < 20000; ++i) values.push_back(std::bit_cast<double>(bitsSource()));
  for (double v : values) {
    if (std::isnan(v)) continue;
    ASSERT_EQ(Fallback(v), Standard(v)) << "bits " << std::bit_cast<uint64_t>(v);
  }
}

TEST(FloatText, ReportsTooSmallABuffer) {
  // "1.2345" needs six characters and only four fit. As with to_chars, the error comes with a
  // pointer to the end of the buffer.
  char buf[4];
  auto result = engine::FloatText::Write(buf, buf + sizeof buf, 1.2345f);
  EXPECT_EQ(result.ec, std::errc::value_too_large);
  EXPECT_EQ(result.ptr, buf + sizeof buf);
}

// Reading: the same verdict, the same end and the same value as std::from_chars.
TEST(FloatText, ReadsWhatTheStandardReads) {
  // Many of these are read in part: "1e" and "1e+" give 1 and end before the e, "0x10" gives 0 and
  // ends before the x. A leading plus or space is refused. Others lie at the edges of the float
  // range, where the verdict turns to out of range.
  const std::vector<std::string> texts = {
      "0",
      "-0",
      "1",
      "1.5",
      "-2.25",
      ".5",
      "5.",
      ".",
      "-",
      "+1",
      " 1",
      "1 ",
      "1e5",
      "1E5",
      "1e+5",
      "1e-5",
      "1e",
      "1e+",
      "2.5e-x",
      "0x10",
      "00012",
      "1.2.3",
      "inf",
      "-INF",
      "infinity",
      "infinit",
      "nan",
      "NaN",
      "nan(123)",
      "nan(",
      "3.4028235e38",
      "3.5e38",
      "1e39",
      "-1e39",
      "1e-46",
      "1e-40",
      "1e-45",
      "0e999",
      "0.0000000000000000000000000000000000000000000000001",
      "123456789012345678901234567890",
      "abc",
      "",
      "1,5",
      "0.1f",
      "7e-45",
      "1.17549435e-38",
      "340282356779733661637539395458142568448",
  };
  for (const std::string& text : texts) {
    const char* first = text.data();
    const char* last = first + text.size();
    // 42 is a marker: a failed read must leave the variable as it was, which is checked below.
    float standard = 42, fallback = 42;
    auto want = std::from_chars(first, last, standard);
    auto got = engine::FloatText::Read(first, last, fallback);
    EXPECT_EQ(got.ec, want.ec) << "'" << text << "'";
    EXPECT_EQ(got.ptr - first, want.ptr - first) << "'" << text << "'";
    if (want.ec == std::errc() && !std::isnan(standard)) {
      // Compares bits because -0 and 0 are equal as numbers, so a lost sign would go unnoticed.
      // NaN is skipped, as its bits may differ.
      EXPECT_EQ(std::bit_cast<uint32_t>(fallback), std::bit_cast<uint32_t>(standard)) << "'" << text << "'";
    }
    if (want.ec != std::errc()) {
      EXPECT_EQ(fallback, 42) << "'" << text << "' changed the value";
    }

    // The same texts are read again as doubles, since the limits differ: 1e39 is too large for a
    // float but an ordinary double.
    double standardD = 42, fallbackD = 42;
    auto wantD = std::from_chars(first, last, standardD);
    auto gotD = engine::FloatText::Read(first, last, fallbackD);
    EXPECT_EQ(gotD.ec, wantD.ec) << "double '" << text << "'";
    EXPECT_EQ(gotD.ptr - first, wantD.ptr - first) << "double '" << text << "'";
    if (wantD.ec == std::errc() && !std::isnan(standardD)) {
      EXPECT_EQ(fallbackD, standardD) << "double '" << text << "'";
    }
  }
}

// What the game writes, it reads back unchanged.
TEST(FloatText, WrittenFloatsReadBack) {
  // A coarser sweep than the writing test, with about 4,300 patterns across both signs.
  for (uint64_t bits = 0; bits < (1ull << 32); bits += 999983) {
    float v = std::bit_cast<float>(static_cast<uint32_t>(bits));
    if (std::isnan(v)) continue;
    std::string text = Fallback(v);
    float back = 0;
    auto result = engine::FloatText::Read(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(result.ec, std::errc()) << text;
    // Bits again, so that the sign of zero has to survive the round trip.
    EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(v)) << text;
  }
}

}  // namespace
