// Splits one driver command into words. Words are separated by spaces; a word
// in double quotes may hold spaces and the escapes \" \\ \n. A trailing value
// (a field's new value, a call's argument) is the rest of the line, so
// "set Hud Label text Two words" and "set Witch Mover Speed 1 2 0" need no quotes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DriverTokens {
 public:
  explicit DriverTokens(std::string_view line) : line_(line) {}

  // The next word; a DriverError "missing <what>" when the line has no more.
  std::string Word(std::string_view what);
  std::optional<std::string> TryWord();
  // The rest of the line, trimmed; one quoted word loses its quotes ("" is empty).
  std::string Rest();
  bool AtEnd();
  // A DriverError when anything is left on the line.
  void ExpectEnd();

 private:
  void SkipSpaces();
  std::string Quoted();
  std::string_view line_;
  size_t pos_ = 0;
};

}  // namespace engine
