// Every template and scene the game ships loads: a broken reference, a missing
// picture or a field of the wrong type fails here, not in a player's hands.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/ads/AdSimulation.h"
#include "engine/ads/Ads.h"
#include "engine/core/Loader.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Physics2D.h"
#include "engine/services/Assets.h"
#include "tests/demos/DemoScenes.h"
#include "tests/game/GameFixture.h"

namespace {

class AssetsDataTest : public gametest::GameFixture {
 protected:
  AssetsDataTest() {
    auto& ads = world.AddSubsystem<engine::AdSimulation>();
    engine::Ads::Install(ads.sharedNetworkA(), ads.sharedNetworkB());
  }
  ~AssetsDataTest() override {
    engine::Ads::Uninstall();
    engine::Physics2D::ResetLayerCollisions();
  }
};

TEST_F(AssetsDataTest, EveryTemplateBuilds) {
  ASSERT_FALSE(engine::Assets::Templates().empty());
  // Built under an inactive holder: every field, reference and asset is
  // checked, and no component starts running.
  engine::GameObject& holder = world.CreateObject("Holder");
  holder.SetActive(false);
  for (const auto& [name, file] : engine::Assets::Templates()) {
    try {
      EXPECT_NE(engine::Instantiate(world, name, &holder), nullptr) << name;
    } catch (const engine::LoadError& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

// The game's scenes, and the engine's demo scenes on the game's pictures.
TEST_F(AssetsDataTest, EverySceneLoadsAndRuns) {
  using Load = void (*)(engine::World&, std::string_view);
  std::vector<std::pair<std::string, Load>> scenes;
  for (const auto& [folder, load] :
       {std::pair<std::string, Load>{engine::Assets::SourceRoot(), &engine::SceneManager::LoadSceneNow},
        std::pair<std::string, Load>{engine::demos::kFolder, &engine::demos::LoadScene}})
    for (const auto& entry : std::filesystem::directory_iterator(folder + "/scenes"))
      scenes.emplace_back(entry.path().stem().string(), load);
  ASSERT_GE(scenes.size(), 5u);
  for (const auto& [scene, load] : scenes) {
    try {
      load(world, scene);
      Frames(30);
      EXPECT_EQ(world.activeSceneName(), scene);
    } catch (const engine::LoadError& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

}  // namespace
