// A driver command that cannot be carried out; the driver answers
// "error <what>" and the game is left as it was.
#pragma once

#include <stdexcept>

namespace engine {

class DriverError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
