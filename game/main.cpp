// Moonbroom: the game's components register themselves with the engine's type
// registry; the engine's application runs them.
#include "engine/app/App.h"

int main(int argc, char** argv) { return engine::RunApp(argc, argv); }
