// Loading scenes by name: the active scene is replaced at the end of the frame.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class SceneManager {
 public:
  static void LoadScene(std::string_view name);
  static const std::string& ActiveSceneName();
};

}  // namespace engine
