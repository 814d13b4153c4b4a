// A World with a fresh preference store and a clean shared game state.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/ads/AdSimulationSettings.h"
#include "engine/core/World.h"
#include "engine/services/Log.h"
#include "engine/storage/PrefStore.h"
#include "engine/storage/Prefs.h"
#include "game/core/GameManager.h"

namespace gametest {

// Full-screen ads hold the world still while they are up; this simulated
// viewer closes a card at once, so a test about play is not held by the
// game-over or level-end card (videos still run their length).
inline engine::AdSimulationSettings QuickViewer() {
  engine::AdSimulationSettings quick;
  quick.viewer = engine::AdViewer::Watches;
  quick.viewerDelay = 0;
  return quick;
}

class GameFixture : public ::testing::Test {
 protected:
  GameFixture() {
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("moonbroom-game-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".sqlite");
    store_ = engine::PrefStore::Open(path_.string());
    engine::Prefs::Use(store_.get());
    game::GameManager::ResetSharedState();
    engine::Log::TakeRecent();
  }
  ~GameFixture() override {
    engine::Prefs::Use(nullptr);
    store_.reset();
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path_.string() + suffix, ec);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(1.0 / 60);
  }
  bool Logged(const std::string& line) {
    for (const auto& l : engine::Log::TakeRecent())
      if (l == line) return true;
    return false;
  }

  std::filesystem::path path_;
  std::unique_ptr<engine::PrefStore> store_;
  engine::World world;
};

}  // namespace gametest
