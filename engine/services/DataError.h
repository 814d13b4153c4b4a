// A fault in one of the game's data files (a template, a scene, the settings,
// the stage rules): its message names the file and the field. The program
// stops on it with exit status 2, as for a bad command line.
#pragma once

#include <stdexcept>

namespace engine {

class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The largest size a number in the game's data may have (and one set through
// the driver): far beyond any position, size, speed, time or count of the
// game, and small enough that physics and the loops a number drives stay sound.
constexpr double kLargestDataNumber = 1e6;

}  // namespace engine
