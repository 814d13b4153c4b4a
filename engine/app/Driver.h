// The automation driver: reads one command a line, answers each with one
// line, "ok ..." or "error <reason>", and flushes it at once (docs/driver.md).
// A command that fails changes nothing. It steps the game through the
// headless runner; taps, keys, screenshots and the simulated ad networks go
// through hooks that the presentation and the ad service provide.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace engine {

class AdsHooks;
class Component;
class DriverHooks;
class DriverTokens;
class HeadlessRunner;
class World;
struct Arg;
struct MethodInfo;

class Driver {
 public:
  Driver(World& world, HeadlessRunner& runner, std::istream& in, std::ostream& out);

  // Explicit hooks win over the World's subsystems that implement them.
  void SetHooks(DriverHooks* hooks) { hooks_ = hooks; }
  void SetAds(AdsHooks* ads) { ads_ = ads; }
  // Answers commands until `quit`, the game quitting or the end of input;
  // returns the exit status. A LoadError (a broken scene or template met
  // while stepping) is answered, then passed on.
  int Run();
  // One command in, its answer line out (without the line break).
  std::string Execute(std::string_view line);
  bool quitRequested() const { return quit_; }

 private:
  using Handler = std::string (Driver::*)(DriverTokens&);
  struct Command {
    const char* name;
    Handler handler;
  };
  static const Command* Find(std::string_view name);

  std::string Step(DriverTokens& t);
  std::string Scene(DriverTokens& t);
  std::string Load(DriverTokens& t);
  std::string Call(DriverTokens& t);
  std::string Start(DriverTokens& t);
  std::string Get(DriverTokens& t);
  std::string Set(DriverTokens& t);
  std::string Static(DriverTokens& t);
  std::string Text(DriverTokens& t);
  std::string Active(DriverTokens& t);
  std::string Count(DriverTokens& t);
  std::string Pos(DriverTokens& t);
  std::string Pref(DriverTokens& t);
  std::string TimeScale(DriverTokens& t);
  std::string Focus(DriverTokens& t);
  std::string ClockCommand(DriverTokens& t);
  std::string LogCommand(DriverTokens& t);
  std::string Quit(DriverTokens& t);
  std::string Press(DriverTokens& t);
  std::string Finger(DriverTokens& t);
  std::string Key(DriverTokens& t);
  std::string Shot(DriverTokens& t);
  std::string Ads(DriverTokens& t);

  // PATH TYPE read from the line: the component it names.
  Component& ComponentAt(DriverTokens& t);
  // METHOD [ARG] read from the line, for `call` (routine false) or `start`.
  const MethodInfo& MethodOf(Component& c, DriverTokens& t, bool routine, Arg& arg);
  DriverHooks* hooks() const;
  AdsHooks* ads() const;

  World& world_;
  HeadlessRunner& runner_;
  std::istream& in_;
  std::ostream& out_;
  DriverHooks* hooks_ = nullptr;
  AdsHooks* ads_ = nullptr;
  bool quit_ = false;
};

}  // namespace engine
