// The daily reward's countdown text and its stored date forms.
#include <gtest/gtest.h>

#include "game/menu/DailyRewardHandler.h"

using engine::DateTime;
using game::DailyRewardHandler;

// The time left until the next reward, carried as a clock carries: a whole
// minute reads "m : 0", never "m - 1 : 60".
TEST(DailyRewardCountdown, ShowsTheTimeLeftWithoutLeadingZerosAndNeverSixtySeconds) {
  struct Case {
    long long elapsed;
    const char* shown;
  } cases[] = {
      {0, "24 : 0 : 0"},
      {1, "23 : 59 : 59"},
      {59, "23 : 59 : 1"},
      {60, "23 : 59 : 0"},
      {61, "23 : 58 : 59"},
      {3600, "23 : 0 : 0"},
      {3600 + 5 * 60 + 10, "22 : 54 : 50"},
      {9 * 3600 + 50 * 60 + 51, "14 : 9 : 9"},  // no leading zeros
      {24 * 3600 - 60, "0 : 1 : 0"},
      {24 * 3600 - 1, "0 : 0 : 1"},
  };
  for (const Case& c : cases) EXPECT_EQ(DailyRewardHandler::CountdownText(c.elapsed), c.shown) << c.elapsed;
}

TEST(DailyRewardDates, BothStoredFormsReadBackToTheSameLocalTime) {
  DateTime t{2026, 12, 24, 7, 5, 9};
  EXPECT_EQ(DailyRewardHandler::FirstRunDate(t), "2026/12/24 07:05:09");
  for (const std::string& stored : {DailyRewardHandler::FirstRunDate(t), DailyRewardHandler::CollectionDate(t)}) {
    auto read = DailyRewardHandler::ReadDate(stored);
    ASSERT_TRUE(read.has_value()) << stored;
    EXPECT_EQ(*read, t) << stored;
  }
  // A date is refused as a whole when its fields come in another order, the time is absent, the
  // month is 13 or text follows the seconds.
  for (const char* bad : {"", "24/12/2026 07:05:09", "2026-12-24", "2026-13-01 00:00:00", "2026/12/24 07:05:09 PM"})
    EXPECT_FALSE(DailyRewardHandler::ReadDate(bad).has_value()) << bad;
}
