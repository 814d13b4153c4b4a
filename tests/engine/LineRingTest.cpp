// The log's kept lines: in order, the oldest dropped to make room (also
// across the ring's end), an over-long line cut to its end, and nothing left
// once taken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/LineRing.h"

namespace {

using Lines = std::vector<std::string>;

struct RingCase {
  const char* name;
  size_t bytes;
  Lines added;
  Lines kept;
};

class LineRingTest : public ::testing::TestWithParam<RingCase> {};

TEST_P(LineRingTest, KeepsTheNewestLinesThatFit) {
  const RingCase& c = GetParam();
  engine::LineRing ring(c.bytes);
  for (const std::string& line : c.added) ring.Add(line);
  EXPECT_EQ(ring.Take(), c.kept);
  EXPECT_TRUE(ring.Take().empty());
  ring.Add("again");
  EXPECT_EQ(ring.Take(), Lines{"again"}) << "usable after a take";
}

// Each line costs 4 bytes of length besides its characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineRingTest,
    ::testing::Values(RingCase{"AllFit",
                               64,
                               {"Attacked", "Towards Original", "", "Reached"},
                               {"Attacked", "Towards Original", "", "Reached"}},
                      RingCase{"OldestDropped", 24, {"one", "two", "three", "four"}, {"two", "three", "four"}},
                      RingCase{"AcrossTheEnd", 20, {"abcdef", "ghij", "klmnopq", "rs"}, {"klmnopq", "rs"}},
                      RingCase{"OverLongKeepsItsEnd", 12, {"short", "a line far too long"}, {"too long"}}),
    [](const auto& info) { return info.param.name; });

TEST(LineRingWrapTest, ManyRoundsKeepEveryLineWhole) {
  engine::LineRing ring(50);
  for (int i = 0; i < 1000; ++i) {
    ring.Add("line " + std::to_string(i));
    if (i % 7 != 6) continue;
    Lines kept = ring.Take();
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back(), "line " + std::to_string(i));
    for (size_t k = 1; k < kept.size(); ++k)
      EXPECT_EQ(std::stoi(kept[k].substr(5)), std::stoi(kept[k - 1].substr(5)) + 1) << "in order, none torn";
  }
}

}  // namespace
