/*
 * Runs a 24-hour wait between coin rewards, measured from a stored date, and steps a stored day
 * from 1 to 6 and round again. Start loads the date into oldDate, then either starts the Counting
 * routine or shows the reward as collectable. Counting rewrites the countdown once a second until
 * the reward is due; CollectDailyReward pays, stores the new date and day, and starts the routine
 * again. oldDate must be loaded before elapsed time is measured, and StartCounting is true while a
 * reward waits, not while time is counted.
 */
#include "game/menu/DailyRewardHandler.h"

#include "engine/core/Describe.h"
#include "engine/services/Log.h"
#include "engine/storage/Prefs.h"
#include "game/core/SoundManager.h"
#include "game/core/StoredKeys.h"

namespace game {
namespace {

constexpr const char* kPlayDate = "PlayDate";
// The day to be paid next, not the one paid last.
constexpr const char* kDay = "Day";
constexpr long long kDaySeconds = 24 * 60 * 60;
constexpr const char* kCollectable = " -- : -- : -- ";
constexpr const char* kFirstRunPattern = "yyyy/MM/dd HH:mm:ss";
// The two patterns differ in their separators, so ReadDate tries this one first and then the
// other.
constexpr const char* kCollectionPattern = "yyyy-MM-dd HH:mm:ss";

struct RewardDay {
  int coins;
  // The day stored after paying: day 6 pays 600 coins and leads back to day 1.
  int next;
};
// Day n of the cycle is entry n - 1.
constexpr RewardDay kDays[] = {{100, 2}, {150, 3}, {200, 4}, {250, 5}, {400, 6}, {600, 1}};

void Show(const DailyRewardHandler::ObjectRef& o, bool shown) {
  if (o) o->SetActive(shown);
}

void Write(const DailyRewardHandler::TextRef& t, const std::string& s) {
  if (t) t->SetText(s);
}

}  // namespace

// The time left, carried as a clock carries: subtracting each field on its
// own would read "23 : 58 : 60" at each whole minute.
std::string DailyRewardHandler::CountdownText(long long elapsedSeconds) {
  // With 3661 seconds gone, 82739 are left: 82739 / 3600 is 22 hours, 82739 / 60 % 60 is 58
  // minutes and 82739 % 60 is 59 seconds, giving "22 : 58 : 59".
  long long left = kDaySeconds - elapsedSeconds;
  return std::to_string(left / 3600) + " : " + std::to_string(left / 60 % 60) + " : " + std::to_string(left % 60);
}

std::string DailyRewardHandler::FirstRunDate(const engine::DateTime& t) { return t.Format(kFirstRunPattern); }

std::string DailyRewardHandler::CollectionDate(const engine::DateTime& t) { return t.Format(kCollectionPattern); }

std::optional<engine::DateTime> DailyRewardHandler::ReadDate(const std::string& text) {
  if (auto t = engine::DateTime::ParseFormat(text, kCollectionPattern)) return t;
  return engine::DateTime::ParseFormat(text, kFirstRunPattern);
}

DailyRewardHandler::ObjectRef DailyRewardHandler::DayMarker(int day) const {
  const ObjectRef* markers[] = {&Day1, &Day2, &Day3, &Day4, &Day5, &Day6};
  // A day outside 1 to 6 gives an empty reference, which Show passes over.
  return day >= 1 && day <= 6 ? *markers[day - 1] : ObjectRef{};
}

void DailyRewardHandler::Start() {
  // Both keys must exist before the reads below, so a first start stores the present moment and
  // day 1.
  if (!engine::Prefs::HasKey(kPlayDate)) engine::Prefs::SetString(kPlayDate, FirstRunDate(engine::Clock::Now()));
  if (!engine::Prefs::HasKey(kDay)) engine::Prefs::SetInt(kDay, 1);
  ReadOldDate();
  Show(DayMarker(engine::Prefs::GetInt(kDay)), true);
  if (SecondsSinceLastCollection() < kDaySeconds) {
    StartCounting = false;
    StartCoroutine("Counting");
    Show(CollectDailyRewardObj, false);
    Show(Animate, false);
  } else {
    ShowCollectable();
    Show(Animate, true);
  }
}

void DailyRewardHandler::ReadOldDate() {
  engine::DateTime now = engine::Clock::Now();
  std::string stored = engine::Prefs::GetString(kPlayDate);
  std::optional<engine::DateTime> read = ReadDate(stored);
  if (read && read->ToSeconds() <= now.ToSeconds()) {
    oldDate = *read;
    return;
  }
  engine::Log::Warn("Daily reward: the stored date '" + stored + (read ? "' lies ahead of now" : "' cannot be read") +
                    "; the wait starts again from now");
  // The member and the stored date are both set to now, so a restart does not meet the bad date
  // again.
  oldDate = now;
  engine::Prefs::SetString(kPlayDate, CollectionDate(now));
}

long long DailyRewardHandler::SecondsSinceLastCollection() const {
  return static_cast<long long>(engine::Clock::Now().ToSeconds() - oldDate.ToSeconds());
}

void DailyRewardHandler::ShowCollectable() {
  Show(CollectDailyRewardObj, true);
  Write(RewardInNext, kCollectable);
  StartCounting = true;
}

engine::Routine DailyRewardHandler::Counting() {
  for (;;) {
    co_await engine::WaitForSeconds{1};
    // While a reward waits the routine idles, leaving the collectable text in place.
    if (StartCounting) continue;
    long long elapsed = SecondsSinceLastCollection();
    if (elapsed < 0) {
      // The clock went back while the panel was open: the wait starts again from now.
      ReadOldDate();
      elapsed = SecondsSinceLastCollection();
    }
    // At or past 24 hours this text is zero or negative, but ShowCollectable replaces it before
    // the routine waits again.
    Write(RewardInNext, CountdownText(elapsed));
    if (elapsed >= kDaySeconds) {
      ShowCollectable();
      co_return;
    }
  }
}

void DailyRewardHandler::OnDailyCoinsReward() {
  SoundManager::Instance()->PlaySfx("ClickSfx");
  Show(MainPanel, false);
  Show(DailyRewardPanel, true);
}

void DailyRewardHandler::BackToMain() {
  SoundManager::Instance()->PlaySfx("BackSfx");
  Show(MainPanel, true);
  Show(DailyRewardPanel, false);
}

// Pays only a reward that is due: a second call in a row (a double tap on a
// slow frame, a key and the control) finds the wait started again.
void DailyRewardHandler::CollectDailyReward() {
  // Tested against the clock and not StartCounting, so a reward is due even before Counting's next
  // one-second step has noticed it.
  if (SecondsSinceLastCollection() < kDaySeconds) {
    engine::Log::Info("Daily reward: none is due yet");
    return;
  }
  engine::Log::Info("New Reward!");
  // Only the stored date moves here; oldDate follows at ReadOldDate below, which then closes the
  // check above to a second call.
  engine::Prefs::SetString(kPlayDate, CollectionDate(engine::Clock::Now()));
  int day = engine::Prefs::GetInt(kDay);
  if (day >= 1 && day <= 6) {
    const RewardDay& reward = kDays[day - 1];
    engine::Prefs::SetInt(keys::kTotalCoins, engine::Prefs::GetInt(keys::kTotalCoins) + reward.coins);
    engine::Prefs::SetInt(kDay, reward.next);
    Show(DayMarker(day), false);
    Show(DayMarker(reward.next), true);
    Write(CoinsRewardedText, std::to_string(reward.coins) + " Coins Rewarded");
  }
  Write(MainTotalCoins, std::to_string(engine::Prefs::GetInt(keys::kTotalCoins)));
  ReadOldDate();
  Show(CollectDailyRewardObj, false);
  // Cleared before the routine starts, or Counting would skip its steps.
  StartCounting = false;
  StartCoroutine("Counting");
  Show(CoinsRewardedPanel, true);
  Invoke("CoinsRewarded", 2);
  SoundManager::Instance()->PlaySfx("UpgradedSfx");
}

void DailyRewardHandler::CoinsRewarded() { Show(CoinsRewardedPanel, false); }

MOONBROOM_DESCRIBE(DailyRewardHandler, engine::Behaviour) {
  MOONBROOM_FIELD(Day1);
  MOONBROOM_FIELD(Day2);
  MOONBROOM_FIELD(Day3);
  MOONBROOM_FIELD(Day4);
  MOONBROOM_FIELD(Day5);
  MOONBROOM_FIELD(Day6);
  MOONBROOM_FIELD(MainPanel);
  MOONBROOM_FIELD(DailyRewardPanel);
  MOONBROOM_FIELD(CoinsRewardedPanel);
  MOONBROOM_FIELD(CollectDailyRewardObj);
  MOONBROOM_FIELD(RewardInNext);
  MOONBROOM_FIELD(CoinsRewardedText);
  MOONBROOM_FIELD(MainTotalCoins);
  MOONBROOM_FIELD(Animate);
  type.readOnly<bool>("StartCounting", &DailyRewardHandler::startCounting);
  type.readOnly<std::string>("oldDate", &DailyRewardHandler::lastCollection);

  type.method("OnDailyCoinsReward", &DailyRewardHandler::OnDailyCoinsReward);
  type.method("BackToMain", &DailyRewardHandler::BackToMain);
  type.method("CollectDailyReward", &DailyRewardHandler::CollectDailyReward);
  type.method("CoinsRewarded", &DailyRewardHandler::CoinsRewarded);
  // StartCoroutine and Invoke above name their targets by string, so a renamed method needs the
  // same change here and there.
  type.routine("Counting", &DailyRewardHandler::Counting);
}

}  // namespace game
