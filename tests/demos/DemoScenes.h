// The demo scenes beside the demo components: the engine's own scenes for its
// tests, which the game's asset folder does not hold.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class World;

namespace demos {

// The folder of the demo scenes, as an asset folder (MOONBROOM_ASSETS) takes it.
inline constexpr const char* kFolder = MOONBROOM_DEMOS_DIR;

// Replaces the active scene with the demo scene of that name at once; the
// pictures it names come from the asset folders in use.
void LoadScene(World& world, std::string_view name);

}  // namespace demos
}  // namespace engine
