// A throwaway asset folder for one test: write files, point the engine at it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Loader.h"
#include "engine/services/Assets.h"
#include "engine/services/Settings.h"

namespace enginetest {

class TestAssets {
 public:
  TestAssets() {
    static int counter = 0;
    root_ = std::filesystem::temp_directory_path() /
            ("moonbroom-assets-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(root_ / "templates");
    std::filesystem::create_directories(root_ / "scenes");
    previousRoot_ = engine::Assets::SourceRoot();
    engine::Assets::SetRoots(root_.string());
    engine::Loader::ClearCache();
    engine::Settings::Reload();
  }
  ~TestAssets() {
    engine::Assets::SetRoots(previousRoot_);
    engine::Loader::ClearCache();
    engine::Settings::Reload();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  void Write(const std::string& relative, const std::string& text) {
    auto path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
    engine::Assets::SetRoots(root_.string());  // rescan templates
    engine::Loader::ClearCache();
    engine::Settings::Reload();
  }
  // Copies a file of the folder that was in use before this one (the game's
  // own assets), for tests that play by the shipped rules.
  void CopyShipped(const std::string& relative) {
    auto to = root_ / relative;
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(std::filesystem::path(previousRoot_) / relative, to,
                               std::filesystem::copy_options::overwrite_existing);
    engine::Settings::Reload();
  }
  std::string root() const { return root_.string(); }

 private:
  std::filesystem::path root_;
  std::string previousRoot_;
};

}  // namespace enginetest
