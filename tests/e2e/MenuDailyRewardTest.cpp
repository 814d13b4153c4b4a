// The daily reward through the real program with an injected clock: the first
// start, a reward due while the panel is open, five days away, the end of the
// cycle, and stored dates that cannot count down.
#include "tests/e2e/MenuFixture.h"

namespace e2e {
namespace {

const std::string kFrame = kDaily + "/Frame";
const std::string kCountdown = kFrame + "/RewardInNext";
const std::string kCollect = kFrame + "/CollectDailyRewardObj";
const std::string kAnimate = kMain + "/DailyRewardBtn/Animate";
const std::string kRewarded = kHolder + "/CoinsRewardedPanel";
constexpr const char* kCollectable = " -- : -- : -- ";
constexpr int kDay = 24 * 60 * 60;

std::string Marker(int day) { return kFrame + "/DayCard" + std::to_string(day) + "/Day" + std::to_string(day); }

class MenuDailyRewardTest : public MenuFixture {
 protected:
  void StartAt(const std::string& when) { Start({"--clock", when}); }
  void OpenDaily() {
    OpenMainPanel();
    ASSERT_EQ(Press(kMain + "/DailyRewardBtn"), "ok");
  }
  void ClockAdd(long long seconds) { ASSERT_EQ(Send("clock add " + std::to_string(seconds)), "ok"); }
  // Only the marker of `day` is on.
  void ExpectMarker(int day) {
    for (int d = 1; d <= 6; ++d) EXPECT_EQ(On(Marker(d)), d == day) << "marker of day " << d;
  }
};

TEST_F(MenuDailyRewardTest, TheFirstRewardComesADayAfterTheFirstStartAndTheNextADayAfterThat) {
  StartAt("2026-03-01 10:00:00");
  EXPECT_EQ(Pref("PlayDate"), "2026/03/01 10:00:00");
  EXPECT_EQ(Pref("Day"), "1");
  OpenDaily();
  ExpectMarker(1);
  EXPECT_FALSE(On(kCollect));
  EXPECT_FALSE(On(kAnimate));
  Step(1.1);
  EXPECT_EQ(Text(kCountdown).rfind("23 : 59 : ", 0), 0u) << Text(kCountdown);

  // Due while the player watches: the countdown gives way, the marker stays off.
  ClockAdd(kDay);
  Step(1.1);
  EXPECT_EQ(Text(kCountdown), kCollectable);
  EXPECT_TRUE(Shown(kCollect));
  EXPECT_FALSE(On(kAnimate));

  ASSERT_EQ(Press(kCollect), "ok");
  // Collected again at once (a double tap on a slow frame, a key and the control): paid once.
  ASSERT_EQ(Send("call @DailyRewardHandler DailyRewardHandler CollectDailyReward"), "ok");
  EXPECT_EQ(Pref("TotalCoins"), "200");
  EXPECT_EQ(Pref("Day"), "2");
  ExpectMarker(2);
  EXPECT_TRUE(Shown(kRewarded));
  EXPECT_EQ(Text(kRewarded + "/Box/CoinsRewardedText"), "100 Coins Rewarded");
  EXPECT_EQ(Text(kHolder + "/CoinBar/Text"), "200");
  EXPECT_FALSE(Shown(kCollect));
  EXPECT_EQ(Pref("PlayDate").rfind("2026-03-02 10:00:0", 0), 0u) << Pref("PlayDate");
  Step(2.1);
  EXPECT_FALSE(Shown(kRewarded));
  EXPECT_EQ(Text(kCountdown).rfind("23 : 59 : ", 0), 0u) << Text(kCountdown);

  // The date a collection wrote reads back: a visit an hour later still waits.
  ClockAdd(3600);
  Reload();
  OpenDaily();
  EXPECT_FALSE(On(kCollect));
  Step(1.1);
  EXPECT_EQ(Text(kCountdown).rfind("22 : 59 : ", 0), 0u) << Text(kCountdown);
}

TEST_F(MenuDailyRewardTest, FiveDaysAwayGiveOneRewardAndTheCycleGoesFromDaySixToDayOne) {
  StartAt("2026-03-01 10:00:00");
  ClockAdd(5 * kDay);
  Reload();
  EXPECT_TRUE(On(kAnimate));  // due as the menu opens
  OpenDaily();
  EXPECT_TRUE(Shown(kCollect));
  EXPECT_EQ(Text(kCountdown), kCollectable);
  ASSERT_EQ(Press(kCollect), "ok");
  EXPECT_EQ(Pref("TotalCoins"), "200");
  EXPECT_EQ(Pref("Day"), "2");
  EXPECT_FALSE(Shown(kCollect));  // the next one is a day away again

  SetPref("Day", "int 6");
  ClockAdd(kDay);
  Reload();
  OpenDaily();
  ExpectMarker(6);
  ASSERT_EQ(Press(kCollect), "ok");
  EXPECT_EQ(Pref("TotalCoins"), "800");
  EXPECT_EQ(Pref("Day"), "1");
  ExpectMarker(1);
  EXPECT_EQ(Text(kRewarded + "/Box/CoinsRewardedText"), "600 Coins Rewarded");
}

// A stored date ahead of the clock (the clock was put back) or one that cannot
// be read would count down from nothing: the wait starts again from now.
TEST_F(MenuDailyRewardTest, ADateAheadOfTheClockOrUnreadableStartsTheWaitAgainFromNow) {
  StartAt("2026-03-01 10:00:00");
  for (const char* stored : {"2026-03-05 10:00:00", "when the moon is full", "2026-02-30 10:00:00"}) {
    SCOPED_TRACE(stored);
    SetPref("PlayDate", std::string("string \"") + stored + "\"");
    Reload();
    EXPECT_FALSE(On(kCollect));
    std::string now = Send("clock").substr(3);
    EXPECT_EQ(Pref("PlayDate"), now);
    Step(1.1);
    std::string countdown = Get(kCanvas + " DailyRewardHandler RewardInNext.text");
    EXPECT_EQ(countdown.rfind("23 : 59 : ", 0), 0u) << countdown;
  }

  // Put back while the panel is open: the countdown never goes past a full day.
  OpenDaily();
  ClockAdd(-2 * kDay);
  Step(1.1);
  EXPECT_EQ(Text(kCountdown), "24 : 0 : 0");  // a whole day left, from now
  Step(1);
  EXPECT_EQ(Text(kCountdown), "23 : 59 : 59");
  EXPECT_FALSE(Shown(kCollect));
}

// ---------------------------------------------------------------- coins and video

class MenuCoinsTest : public MenuFixture {};

TEST_F(MenuCoinsTest, AWatchedVideoPaysFiftyOnceAndAFailedOneShowsTheButtonAgain) {
  Start();
  const std::string button = kHolder + "/EarnCoinsVideoBtn";
  const std::string status = kCanvas + "/CoinsCollectedStatusPanel";
  const std::string message = status + "/Box/CoinsCollectedStatusText";
  Step(1);  // network A loads its first video
  OpenMainPanel();
  ASSERT_TRUE(Shown(button));
  ASSERT_EQ(Send("ads viewer watches"), "ok");
  ASSERT_EQ(Press(button), "ok");
  Step(6);
  EXPECT_EQ(Pref("TotalCoins"), "150");
  EXPECT_EQ(Text(kHolder + "/CoinBar/Text"), "150");
  EXPECT_FALSE(On(button));
  EXPECT_EQ(Send("static GameManager IsMainRewardedAdShown"), "ok true");
  Reload();
  EXPECT_FALSE(On(button));

  // A failure shows its message for two seconds of real time, with time frozen too.
  ASSERT_EQ(Send("ads a-video empty"), "ok");
  ASSERT_EQ(Send("ads b-fill no"), "ok");
  ASSERT_EQ(Send("timescale 0"), "ok");
  ASSERT_EQ(Send("call @AdsManager AdsManager ShowRewardedVideoAd"), "ok");
  Step(0.2);
  EXPECT_TRUE(Shown(status));
  EXPECT_EQ(Text(message), "Video Not Available. Coins Not Rewarded");
  EXPECT_TRUE(On(button));
  EXPECT_EQ(Pref("TotalCoins"), "150");
  Step(2);
  EXPECT_FALSE(Shown(status));
  EXPECT_EQ(Text(message), "");

  // The upgrade panel has a button of its own, beside its coin box, shown and hidden with the menu's.
  const std::string shopButton = kUpgrade + "/EarnCoinsVideoBtn";
  ASSERT_EQ(Send("timescale 1"), "ok");
  ASSERT_EQ(Send("ads b-fill yes"), "ok");
  ASSERT_EQ(Send("call " + kMenu + "OnUpgradeClick"), "ok");
  Step(0.5);
  ASSERT_EQ(Press(shopButton), "ok");
  Step(6);
  EXPECT_EQ(Pref("TotalCoins"), "200");
  EXPECT_EQ(Text(kUpgrade + "/Coins/Text"), "200");
  EXPECT_FALSE(On(shopButton));
  EXPECT_FALSE(On(button));
}

}  // namespace
}  // namespace e2e
