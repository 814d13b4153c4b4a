// The engine takes its name, folders and first scene from the game it runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Screenshot.h"
#include "engine/services/AppIdentity.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// SDL finds the per-user folders under XDG_DATA_HOME; the test points it at a
// scratch folder, so the player's own folder is never touched.
class ScratchDataHome {
 public:
  ScratchDataHome() : dir_(fs::temp_directory_path() / ("moonbroom-identity-" + std::to_string(::getpid()))) {
    if (const char* old = std::getenv("XDG_DATA_HOME")) old_ = old;
    fs::create_directories(dir_);
    ::setenv("XDG_DATA_HOME", dir_.c_str(), 1);
  }
  ~ScratchDataHome() {
    if (old_.empty()) ::unsetenv("XDG_DATA_HOME");
    else ::setenv("XDG_DATA_HOME", old_.c_str(), 1);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string path() const { return dir_.string(); }

 private:
  fs::path dir_;
  std::string old_;
};

// Players' progress lives in this folder; it must not move.
TEST(AppIdentity, ProgressAndScreenshotsStayInTheGamesPerUserFolder) {
  ScratchDataHome home;
  const std::string folder = home.path() + "/Moonbroom/Moonbroom/";
  EXPECT_EQ(AppIdentity::UserFolder(), folder);
  EXPECT_TRUE(fs::is_directory(folder));

  std::string shot = Screenshot::NextUserFile();
  const std::string prefix = folder + "screenshots/moonbroom-";
  EXPECT_EQ(shot.rfind(prefix, 0), 0u) << shot;
  EXPECT_EQ(shot.substr(shot.size() - 4), ".png") << shot;
}

TEST(AppIdentity, TheGameNamesTheWindowAndTheFirstScene) {
  const AppIdentity& game = AppIdentity::Get();
  EXPECT_EQ(game.productName, "Moonbroom");
  EXPECT_EQ(game.firstScene, "MainZone");
}

}  // namespace
}  // namespace engine
