// The program's entry: parses the command line, sets up the services and the
// World, loads the start scene and runs the frames (windowed or headless).
#pragma once

namespace engine {

int RunApp(int argc, char** argv);

}  // namespace engine
