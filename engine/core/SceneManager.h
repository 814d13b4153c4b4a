// Loading scenes by name, built from their files by the loader. LoadScene
// replaces the active scene at the end of the frame, LoadSceneNow at once.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class World;

class SceneManager {
 public:
  static void LoadScene(std::string_view name);  // in the current world
  static void LoadScene(World& world, std::string_view name);
  static void LoadSceneNow(World& world, std::string_view name);
  static const std::string& ActiveSceneName();
};

}  // namespace engine
