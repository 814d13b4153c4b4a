// Moonbroom: the game's components register themselves with the engine's type
// registry, and its name and first scene with the engine's identity
// (game/core/GameIdentity.cpp); the engine's application runs them.
#include "engine/app/App.h"

int main(int argc, char** argv) { return engine::RunApp(argc, argv); }
