// The real program on MainZone for the shop's tests: a fresh store per test,
// the upgrade panel open, and short ways to name its parts and read them.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/e2e/ProgramRun.h"

namespace e2e {

class UpgradeFixture : public ::testing::Test {
 protected:
  UpgradeFixture() {
    dir_ = std::filesystem::temp_directory_path() / ("moonbroom-upgrade-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    Start();
  }
  ~UpgradeFixture() override {
    game_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // Starts (or starts again) the program on the same store.
  void Start(const std::string& scene = "MainZone") {
    game_.reset();
    game_ = std::make_unique<ProgramRun>(std::vector<std::string>{"--headless", "--drive", "--scene", scene, "--prefs",
                                                                  (dir_ / "progress.sqlite").string(), "--seed", "7"});
    Send("step 0.2");
  }
  void Restart() { Start(); }

  std::string Send(const std::string& line) { return game_->Send(line); }
  // The answer's value without "ok ".
  std::string Value(const std::string& line) {
    std::string answer = Send(line);
    return answer.rfind("ok ", 0) == 0 ? answer.substr(3) : answer;
  }
  bool Logged(const std::string& line) { return Send("log").find(line) != std::string::npos; }

  static std::string Panel(const std::string& path) { return "MenuCanvas/UpgradePanel/" + path; }
  static std::string Info(const std::string& path) { return Panel("Frame/UpgradesInfoHolderObj/" + path); }
  static std::string Witch(const std::string& part) { return Panel("Frame/PreviewWitch/Figure/" + part); }

  void OpenUpgradePanel() {
    ASSERT_EQ(Send("call @MainUIManager MainUIManager OnTapToPlayClick"), "ok");
    ASSERT_EQ(Send("call @MainUIManager MainUIManager OnUpgradeClick"), "ok");
    ASSERT_EQ(Send("step 0.2"), "ok");
  }
  void Menu(const std::string& method, const std::string& arg = "") {
    ASSERT_EQ(Send("call @MainUIManager MainUIManager " + method + (arg.empty() ? "" : " " + arg)), "ok");
  }
  void SetCoins(int coins) { ASSERT_EQ(Send("pref set TotalCoins int " + std::to_string(coins)), "ok"); }

  // The sound effect played since the last look: a sentinel clip is put back
  // each time, so "BackSfx" means no shop sound was played.
  std::string SoundSinceLastLook() {
    std::string clip = Value("get SoundManager/Sfx AudioSource clip");
    Send("set SoundManager/Sfx AudioSource clip BackSfx");
    return clip;
  }
  std::string Text(const std::string& path) { return Value("text " + path); }
  bool Active(const std::string& path) { return Value("active " + path) == "true"; }
  bool Tappable(const std::string& path) { return Value("get " + path + " Button interactable") == "true"; }

  std::filesystem::path dir_;
  std::unique_ptr<ProgramRun> game_;
};

}  // namespace e2e
