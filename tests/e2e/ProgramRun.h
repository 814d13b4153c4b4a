// The real program started for a test, talked to through pipes: commands go
// to its standard input, answers come back a line at a time, and what it
// writes on standard error is kept for the checks.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace e2e {

// The game's program, or the same program with the engine's demo components
// (tests/demos) reading its scenes from the demo folder unless `env` names
// another asset folder.
enum class Program { Game, WithDemos };

class ProgramRun {
 public:
  // `env` adds "NAME=value" entries to the test's own environment, replacing
  // any of the same name.
  explicit ProgramRun(const std::vector<std::string>& args, const std::vector<std::string>& env = {});
  ProgramRun(Program program, const std::vector<std::string>& args, std::vector<std::string> env = {});
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  // Sends one command and returns its answer line ("<no answer>" when the
  // program ends or stays silent for half a minute).
  std::string Send(const std::string& line);
  // The two halves of Send: a line to standard input, the next line of output.
  bool Write(const std::string& line);
  std::string Answer();
  void Signal(int signal);
  void CloseInput();
  // Waits for the end; the exit status, or -1 when it did not exit normally.
  int Wait();
  // What it wrote on standard error (complete after Wait).
  std::string Errors() const;
  // Standard output after the last answer read (complete after Wait).
  std::string RestOfOutput();

 private:
  bool ReadMore(int timeoutMs);
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  std::string buffered_;
  std::string errorsFile_;
  int status_ = -1;
};

}  // namespace e2e
