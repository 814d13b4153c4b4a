// The daily reward of the main menu: a six-day cycle of coin rewards, one
// collectable 24 hours after the last collection (or after the very first
// start), with a countdown to the next one. Everything lasting is stored.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/services/Clock.h"
#include "engine/ui/Text.h"

namespace game {

class DailyRewardHandler : public engine::Behaviour {
  MOONBROOM_COMPONENT(DailyRewardHandler)
 public:
  using ObjectRef = engine::Ref<engine::GameObject>;
  using TextRef = engine::Ref<engine::Text>;

  ObjectRef Day1, Day2, Day3, Day4, Day5, Day6;
  ObjectRef MainPanel;
  ObjectRef DailyRewardPanel;
  ObjectRef CoinsRewardedPanel;
  ObjectRef CollectDailyRewardObj;
  TextRef RewardInNext;
  TextRef CoinsRewardedText;
  TextRef MainTotalCoins;
  ObjectRef Animate;

  void Start() override;
  void OnDailyCoinsReward();
  void BackToMain();
  void CollectDailyReward();
  void CoinsRewarded();
  engine::Routine Counting();

  // The countdown's text for a time since the last collection, in seconds
  // (under a day): the hours, minutes and seconds left until the next
  // reward, without leading zeros.
  static std::string CountdownText(long long elapsedSeconds);
  // The stored "PlayDate" forms: the first-run pattern and the one a collection writes.
  static std::string FirstRunDate(const engine::DateTime& t);
  static std::string CollectionDate(const engine::DateTime& t);
  // Either form back to a local time; nothing for text that is neither.
  static std::optional<engine::DateTime> ReadDate(const std::string& text);

  bool startCounting() const { return StartCounting; }
  std::string lastCollection() const { return oldDate.ToString(); }

 private:
  ObjectRef DayMarker(int day) const;
  // Reads "PlayDate"; a date that cannot be read or lies ahead of now (the
  // clock was put back) starts the wait again from now and is rewritten.
  void ReadOldDate();
  long long SecondsSinceLastCollection() const;
  void ShowCollectable();

  engine::DateTime oldDate;
  bool StartCounting = false;
};

}  // namespace game
