#include "engine/app/WindowLoop.h"

#include <iostream>

#include "engine/app/AppOptions.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/World.h"

namespace engine {

// Until the window exists the game still runs, headless, so `make play` does something.
int RunWindowed(World& world, const AppOptions& options) {
  std::cout << "No window yet: running the headless runner on " << world.activeSceneName() << std::endl;
  return HeadlessRunner(world).Run(options);
}

}  // namespace engine
