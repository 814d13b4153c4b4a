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

}  // namespace engine
