// The game's name as the engine shows it: the window title, the per-user
// folder that keeps the progress (~/.local/share/Moonbroom/Moonbroom/ on
// Linux: these two names must never change, or players lose their progress),
// the program's name in its messages and screenshot files, and the menu
// scene the game starts with.
#include "engine/services/AppIdentity.h"

namespace game {
namespace {

const engine::AppIdentity::Registration kMoonbroom{{
    .productName = "Moonbroom",
    .organisation = "Moonbroom",
    .programName = "moonbroom",
    .firstScene = "MainZone",
}};

}  // namespace
}  // namespace game
