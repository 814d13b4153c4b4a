/*
 * Forks the program with both ends of its talk redirected: pipes for standard input and output, a
 * temporary file for standard error. ReadMore is the one place that reads the output pipe. It
 * appends to buffered_, from which Answer cuts single lines and RestOfOutput takes what is left,
 * so the order of calls decides who gets which bytes.
 */
#include "ProgramRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace e2e {

ProgramRun::ProgramRun(const std::vector<std::string>& args, const std::vector<std::string>& env)
    : ProgramRun(Program::Game, args, env) {}

ProgramRun::ProgramRun(Program program, const std::vector<std::string>& args, std::vector<std::string> env) {
  const bool demos = program == Program::WithDemos;
  auto setsAssets = [](const std::string& e) { return e.rfind("MOONBROOM_ASSETS=", 0) == 0; };
  if (demos && std::none_of(env.begin(), env.end(), setsAssets))
    env.push_back(std::string("MOONBROOM_ASSETS=") + MOONBROOM_DEMOS_DIR);
  // mkstemp fills in the X's in place, so this must be a writable array; the finished name serves
  // Errors and the destructor's unlink.
  char errorsTemplate[] = "/tmp/moonbroom-e2e-stderr-XXXXXX";
  int errFd = mkstemp(errorsTemplate);
  if (errFd < 0) throw std::runtime_error("mkstemp failed");
  errorsFile_ = errorsTemplate;
  int toChild[2], fromChild[2];
  if (pipe(toChild) != 0 || pipe(fromChild) != 0) throw std::runtime_error("pipe failed");

  std::vector<std::string> argv = {demos ? MOONBROOM_DEMOS_BINARY : MOONBROOM_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> envp;
  // An entry of `env` replaces the test's own of that name (the first one found wins).
  auto named = [&](std::string_view entry) {
    // Both sides are compared up to and including the '=', so "PATH=/bin" replaces PATH but leaves
    // PATHEXT alone.
    for (const auto& e : env)
      if (entry.substr(0, entry.find('=') + 1) == std::string_view(e).substr(0, e.find('=') + 1)) return true;
    return false;
  };
  for (char** e = environ; *e; ++e)
    if (!named(*e)) envp.emplace_back(*e);
  envp.insert(envp.end(), env.begin(), env.end());
  // These point into the strings of argv and envp, which must not change from here until execve.
  std::vector<char*> cargv, cenvp;
  for (auto& a : argv) cargv.push_back(a.data());
  for (auto& e : envp) cenvp.push_back(e.data());
  cargv.push_back(nullptr);
  cenvp.push_back(nullptr);

  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    dup2(toChild[0], 0);
    dup2(fromChild[1], 1);
    dup2(errFd, 2);
    // If the child kept its copy of this write end, it would never see the end of its own input.
    close(toChild[1]);
    close(fromChild[0]);
    execve(cargv[0], cargv.data(), cenvp.data());
    // _exit skips the exit handlers and stream flushing inherited from the test process.
    _exit(127);
  }
  close(toChild[0]);
  // While a write end stayed open here, reading could never reach the end of the output.
  close(fromChild[1]);
  close(errFd);
  in_ = toChild[1];
  out_ = fromChild[0];
  signal(SIGPIPE, SIG_IGN);  // a program that ended early must fail the test, not kill it
}

ProgramRun::~ProgramRun() {
  if (in_ >= 0) close(in_);
  // WNOHANG gives 0 only for a child still running; one that has ended is reaped by this call and
  // not killed.
  if (pid_ > 0 && status_ == -1 && waitpid(pid_, nullptr, WNOHANG) == 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (out_ >= 0) close(out_);
  unlink(errorsFile_.c_str());
}

bool ProgramRun::ReadMore(int timeoutMs) {
  pollfd p{out_, POLLIN, 0};
  if (poll(&p, 1, timeoutMs) <= 0) return false;
  char chunk[4096];
  ssize_t n = read(out_, chunk, sizeof chunk);
  if (n <= 0) return false;
  buffered_.append(chunk, static_cast<size_t>(n));
  return true;
}

std::string ProgramRun::Send(const std::string& line) {
  if (!Write(line)) return "<no answer>";
  return Answer();
}

bool ProgramRun::Write(const std::string& line) {
  std::string withBreak = line + "\n";
  // A partial write counts as a failure too.
  return in_ >= 0 && write(in_, withBreak.data(), withBreak.size()) == static_cast<ssize_t>(withBreak.size());
}

void ProgramRun::Signal(int signal) {
  if (pid_ > 0 && status_ == -1) kill(pid_, signal);
}

std::string ProgramRun::Answer() {
  size_t end;
  // The half minute applies to each read, not to the whole line.
  while ((end = buffered_.find('\n')) == std::string::npos)
    if (!ReadMore(30000)) return "<no answer>";
  std::string answer = buffered_.substr(0, end);
  buffered_.erase(0, end + 1);
  return answer;
}

void ProgramRun::CloseInput() {
  if (in_ >= 0) close(in_);
  in_ = -1;
}

int ProgramRun::Wait() {
  // A program that reads commands until its input ends can only finish after this.
  CloseInput();
  if (status_ != -1 || pid_ <= 0) return status_;
  int raw = 0;
  waitpid(pid_, &raw, 0);
  status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return status_;
}

std::string ProgramRun::Errors() const {
  std::ifstream f(errorsFile_);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::string ProgramRun::RestOfOutput() {
  while (ReadMore(30000)) {
  }
  return std::exchange(buffered_, {});
}

}  // namespace e2e
