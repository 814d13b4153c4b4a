// The windowed main loop: opens the window, routes its events and draws each
// frame until the player quits. Returns the exit status.
#pragma once

namespace engine {

struct AppOptions;
class World;

int RunWindowed(World& world, const AppOptions& options);

}  // namespace engine
