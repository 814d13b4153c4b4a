// While one of these lives, standard error goes nowhere. Sound libraries
// write their own lines there when no device answers; the game says what it
// means in one line of its own instead.
#pragma once

namespace engine {

class QuietStandardError {
 public:
  QuietStandardError();
  ~QuietStandardError();
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace engine
