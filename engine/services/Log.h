// The diagnostic log: lines go to standard error and are kept for the
// automation driver's `log` command. Game code logs only through here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
 public:
  static void Info(std::string_view line);
  static void Warn(std::string_view line);
  static void Error(std::string_view line);
  // Lines written since the last call, oldest first (the newest 256 KB of
  // them, should no one have asked for a long while).
  static std::vector<std::string> TakeRecent();
  // Warnings and errors since the last call, oldest first, with their
  // "warning: " or "error: " prefix; kept apart from TakeRecent's lines.
  static std::vector<std::string> TakeProblems();
  // Standard error echo (on by default; the driver's tests turn it off).
  static void SetEcho(bool echo);
};

}  // namespace engine
