// Turns the program's arguments into AppOptions. A flag that is unknown,
// repeated or missing its value stops the program with the usage text.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/AppOptions.h"

namespace engine {

class CommandLine {
 public:
  // Fills `options`. Returns the exit status when the program should stop
  // right away: 0 after --help (usage on `out`), 2 after a bad argument
  // (the reason and the usage on `err`).
  static std::optional<int> Parse(const std::vector<std::string>& args, AppOptions& options, std::ostream& out,
                                  std::ostream& err);
  static std::string Usage();
  // Settings that come from the environment (MOONBROOM_ASSETS).
  static void ReadEnvironment(AppOptions& options);

 private:
  static void ParseInto(const std::vector<std::string>& args, AppOptions& options, bool& help);
  static void Check(const AppOptions& options, const std::vector<std::string>& seen);
};

}  // namespace engine
