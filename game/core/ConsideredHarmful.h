// Included before every file of the game's code (see CMakeLists.txt).
//
// The game reaches randomness, output and the wall clock only through the
// engine (engine::Random, engine::Log, engine::Clock), so that a run is
// repeatable from its seed and its injected clock. The standard headers are
// included first; after that, naming one of the calls below in game code is a
// compile error.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>
// The C forms too: engine headers that reach SDL include these.
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#pragma GCC poison rand srand rand_r drand48 random_device mt19937 default_random_engine
#pragma GCC poison printf fprintf puts cout cerr
#pragma GCC poison system_clock steady_clock high_resolution_clock localtime gmtime
