#include "engine/services/Log.h"

#include <cstdio>
#include <string>

#include "engine/services/LineRing.h"

namespace engine {
namespace {

// Room for the newest few thousand lines: a long session with no driver
// reading them keeps the latest, and logging in play allocates nothing.
constexpr size_t kRecentBytes = 256 * 1024;

struct LogState {
  LineRing recent{kRecentBytes};
  std::vector<std::string> problems;
  bool echo = true;
};
LogState& State() {
  static LogState state;
  return state;
}

void Write(const char* level, std::string_view line) {
  auto& s = State();
  s.recent.Add(line);
  if (*level && s.problems.size() < 10000) s.problems.push_back(level + std::string(line));
  if (s.echo) std::fprintf(stderr, "%s%.*s\n", level, static_cast<int>(line.size()), line.data());
}

}  // namespace

void Log::Info(std::string_view line) { Write("", line); }
void Log::Warn(std::string_view line) { Write("warning: ", line); }
void Log::Error(std::string_view line) { Write("error: ", line); }
void Log::SetEcho(bool echo) { State().echo = echo; }

std::vector<std::string> Log::TakeRecent() { return State().recent.Take(); }

std::vector<std::string> Log::TakeProblems() {
  std::vector<std::string> out;
  out.swap(State().problems);
  return out;
}

}  // namespace engine
