#include "engine/app/App.h"

namespace engine {

// Replaced by the full application (command line, headless runner, driver).
int RunApp(int, char**) { return 0; }

}  // namespace engine
