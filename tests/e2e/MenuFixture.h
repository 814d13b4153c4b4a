// The real program on the menu scene, driven as a player taps it: a store of
// its own per test, an optional injected clock, and short names for the views.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/ProgramRun.h"

namespace e2e {

inline const std::string kCanvas = "MenuCanvas";
inline const std::string kHolder = kCanvas + "/MainMenuHolder";
inline const std::string kMain = kHolder + "/MainPanel";
inline const std::string kStages = kHolder + "/StagesPanel";
inline const std::string kStory = kHolder + "/StoryLinePanel";
inline const std::string kLevels = kHolder + "/StagesLevelsPanel";
inline const std::string kSettings = kHolder + "/SettingsPanel";
inline const std::string kDaily = kHolder + "/DailyRewardPanel";
inline const std::string kUpgrade = kCanvas + "/UpgradePanel";
inline const std::string kCover = kCanvas + "/TapToPlayObj";
inline const std::string kLoading = kCanvas + "/LoadingPanel";
inline const std::string kMenu = kCanvas + " MainUIManager ";

inline std::string StageButton(int s) { return kStages + "/Stage" + std::to_string(s); }
inline std::string LevelButton(int s, int l) {
  return "\"" + kLevels + "/StageLevels (" + std::to_string(s) + ")/Level" + std::to_string(l) + "\"";
}
inline std::string Child(const std::string& quotedOrPlain, const std::string& name) {
  if (quotedOrPlain.front() != '"') return quotedOrPlain + "/" + name;
  return quotedOrPlain.substr(0, quotedOrPlain.size() - 1) + "/" + name + "\"";
}

class MenuFixture : public ::testing::Test {
 protected:
  void Start(const std::vector<std::string>& extra = {}) {
    dir_ = std::filesystem::temp_directory_path() / ("moonbroom-menu-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    std::vector<std::string> args{"--headless", "--drive", "--prefs", (dir_ / "progress.sqlite").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    game_ = std::make_unique<ProgramRun>(args);
    Step(0.1);
  }
  ~MenuFixture() override {
    game_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  std::string Send(const std::string& line) { return game_->Send(line); }
  void Step(double seconds) { ASSERT_EQ(Send("step " + std::to_string(seconds)), "ok"); }
  // A tap on a control, with a few frames for what it starts.
  std::string Press(const std::string& path) {
    std::string answer = Send("press " + path);
    Step(0.05);
    return answer;
  }
  // Shown on screen: active with all its parents.
  bool Shown(const std::string& path) { return Send("active " + path) == "ok true"; }
  // Switched on itself, whether or not its view is open.
  bool On(const std::string& path) { return Get(path + " RectTransform active") == "true"; }
  std::string Text(const std::string& path) {
    std::string answer = Send("text " + path);
    return answer.rfind("ok ", 0) == 0 ? answer.substr(3) : answer == "ok" ? "" : answer;
  }
  std::string Get(const std::string& what) {
    std::string answer = Send("get " + what);
    return answer.rfind("ok ", 0) == 0 ? answer.substr(3) : answer;
  }
  std::string Pref(const std::string& key) {
    std::string answer = Send("pref get " + key);
    return answer.rfind("ok ", 0) == 0 ? answer.substr(3) : answer;
  }
  void SetPref(const std::string& key, const std::string& typeAndValue) {
    ASSERT_EQ(Send("pref set " + key + " " + typeAndValue), "ok");
  }
  // The menu scene again, as a return from play loads it.
  void Reload() {
    ASSERT_EQ(Send("load MainZone"), "ok");
    Step(0.1);
  }
  void OpenMainPanel() { ASSERT_EQ(Press(kCover), "ok"); }
  void OpenStages() {
    OpenMainPanel();
    ASSERT_EQ(Press(kMain + "/PlayBtn"), "ok");
  }

  std::filesystem::path dir_;
  std::unique_ptr<ProgramRun> game_;
};

}  // namespace e2e
