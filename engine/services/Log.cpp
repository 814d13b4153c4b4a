#include "engine/services/Log.h"

#include <cstdio>
#include <string>

namespace engine {
namespace {

struct LogState {
  std::vector<std::string> recent;
  std::vector<std::string> problems;
  bool echo = true;
};
LogState& State() {
  static LogState state;
  return state;
}

void Write(const char* level, std::string_view line) {
  auto& s = State();
  if (s.recent.size() < 10000) s.recent.emplace_back(line);
  if (*level && s.problems.size() < 10000) s.problems.push_back(level + std::string(line));
  if (s.echo) std::fprintf(stderr, "%s%.*s\n", level, static_cast<int>(line.size()), line.data());
}

}  // namespace

void Log::Info(std::string_view line) { Write("", line); }
void Log::Warn(std::string_view line) { Write("warning: ", line); }
void Log::Error(std::string_view line) { Write("error: ", line); }
void Log::SetEcho(bool echo) { State().echo = echo; }

std::vector<std::string> Log::TakeRecent() {
  std::vector<std::string> out;
  out.swap(State().recent);
  return out;
}

std::vector<std::string> Log::TakeProblems() {
  std::vector<std::string> out;
  out.swap(State().problems);
  return out;
}

}  // namespace engine
