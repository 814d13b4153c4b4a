/*
 * Lets another program steer the game through text: one command line in, one answer line out. Run
 * reads a line, and Execute takes its first word, finds the handler in a table and returns the
 * handler's answer. Handlers consume their arguments from DriverTokens in order and throw on bad
 * ones; Execute turns that into an "error ..." line and the session goes on, except after a
 * DataError, which ends it. Only `step` asks the runner for frames. Input, screenshots and ad
 * switches go through hook interfaces, and answer "error unavailable" where no hook is found.
 */
#include "engine/app/Driver.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>

#include "engine/ads/AdsHooks.h"
#include "engine/app/DriverAddress.h"
#include "engine/app/DriverError.h"
#include "engine/app/DriverHooks.h"
#include "engine/app/DriverTokens.h"
#include "engine/app/FieldPath.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/Component.h"
#include "engine/core/Format.h"
#include "engine/core/Loader.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/services/Application.h"
#include "engine/services/Assets.h"
#include "engine/services/Clock.h"
#include "engine/services/DataError.h"
#include "engine/services/Log.h"
#include "engine/storage/PrefStore.h"
#include "engine/storage/Prefs.h"

namespace engine {
namespace {

// The longest `step`: a typo of a few zeros should not hang a test for hours.
constexpr double kMaxStepSeconds = 3600;

// The whole text must be a finite number, so "2s" and "inf" are refused. There is no upper limit
// here: callers with one test it themselves. Negative values are for `clock add`, which can move
// the clock back.
double ParseSeconds(const std::string& text, bool allowNegative) {
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || (!allowNegative && v < 0))
    throw DriverError("expected seconds" + std::string(allowNegative ? "" : " (0 or more)") + ", not '" + text + "'");
  return v;
}

// Maps a pair of words to a bool, the first meaning true. Anything else throws, with `what` at the
// front of the message to name the setting.
bool OneOf(const std::string& word, const char* yes, const char* no, const char* what) {
  if (word == yes) return true;
  if (word == no) return false;
  throw DriverError(std::string(what) + ": expected " + yes + " or " + no + ", not '" + word + "'");
}

// Looks the current store up for each command and throws when there is none, so handlers can use
// the reference without a null test.
PrefStore& Store() {
  PrefStore* store = Prefs::Current();
  if (!store) throw DriverError("no progress store is open");
  return *store;
}

// The stored kind decides how the value is read; an empty kind means the key is not there. Strings
// go through EscapeLine because an answer has to fit on one line.
std::string PrefValue(const PrefStore& store, const std::string& key) {
  std::string_view kind = store.TypeOf(key);
  if (kind.empty()) throw DriverError("no stored value '" + key + "'");
  if (kind == "int") return std::to_string(store.GetInt(key));
  if (kind == "float") return FormatFloat(store.GetFloat(key));
  return EscapeLine(store.GetString(key));
}

}  // namespace

Driver::Driver(World& world, HeadlessRunner& runner, std::istream& in, std::ostream& out)
    : world_(world), runner_(runner), in_(in), out_(out) {}

// The match is exact. The table is static, so the returned pointer stays valid; null means there
// is no such command.
const Driver::Command* Driver::Find(std::string_view name) {
  // Kept one a line, so that a new command is a one-line change.
  // clang-format off
  static const Command commands[] = {
      {"step", &Driver::Step},
      {"scene", &Driver::Scene},
      {"load", &Driver::Load},
      {"call", &Driver::Call},
      {"start", &Driver::Start},
      {"get", &Driver::Get},
      {"set", &Driver::Set},
      {"static", &Driver::Static},
      {"text", &Driver::Text},
      {"active", &Driver::Active},
      {"count", &Driver::Count},
      {"pos", &Driver::Pos},
      {"pref", &Driver::Pref},
      {"timescale", &Driver::TimeScale},
      {"focus", &Driver::Focus},
      {"clock", &Driver::ClockCommand},
      {"log", &Driver::LogCommand},
      {"quit", &Driver::Quit},
      {"press", &Driver::Press},
      {"finger", &Driver::Finger},
      {"key", &Driver::Key},
      {"shot", &Driver::Shot},
      {"ads", &Driver::Ads},
  };
  // clang-format on
  for (const Command& c : commands)
    if (name == c.name) return &c;
  return nullptr;
}

// Ends with 0 after `quit`, after the application asks to quit, or at the end of the input. The
// flags are tested before getline, so no further line is waited for once one is set.
int Driver::Run() {
  std::string line;
  while (!quit_ && !Application::QuitRequested() && std::getline(in_, line)) {
    try {
      // Flushed each time, because the other side may wait for this answer before it sends its
      // next command; a buffered answer would leave both waiting.
      out_ << Execute(line) << '\n' << std::flush;
    } catch (const DataError& e) {
      out_ << "error " << EscapeLine(e.what()) << '\n' << std::flush;
      // The error line is written before the exception goes on, so the command that met the bad
      // data still gets its answer.
      throw;
    }
  }
  return 0;
}

// Returns the answer without its line end, which Run adds.
std::string Driver::Execute(std::string_view line) {
  try {
    DriverTokens tokens(line);
    auto name = tokens.TryWord();
    if (!name) throw DriverError("empty command");
    const Command* command = Find(*name);
    if (!command) throw DriverError("unknown command '" + *name + "'");
    return (this->*command->handler)(tokens);
  } catch (const DriverError& e) {
    return "error " + EscapeLine(e.what());
  } catch (const FieldError& e) {
    return "error " + EscapeLine(e.what());
  } catch (const DataError&) {
    // Passed on to end the session, where other exceptions become answers. This handler has to
    // stay ahead of the general one for std::exception, which could otherwise take it.
    throw;
  } catch (const std::exception& e) {
    return "error " + EscapeLine(e.what());
  }
}

// An object handed to the driver wins; otherwise the World is asked on each call, so a subsystem
// added later is found too. The result may be null, which the handlers test. ads() chooses the
// same way.
DriverHooks* Driver::hooks() const { return hooks_ ? hooks_ : world_.GetSubsystem<DriverHooks>(); }
AdsHooks* Driver::ads() const { return ads_ ? ads_ : world_.GetSubsystem<AdsHooks>(); }

// Consumes two words, the path and then the type, and leaves the rest of the line for the handler.
// The lookups are separate statements to keep the words in that order.
Component& Driver::ComponentAt(DriverTokens& t) {
  GameObject& object = DriverAddress::Object(world_, t.Word("path"));
  return DriverAddress::ComponentOf(object, DriverAddress::Type(t.Word("type")));
}

// Reads the name and the argument for `call` and `start`. A method and a sequence are both found
// by findMethod, so the kind is compared with `routine` and the message points to the other
// command on a mismatch.
const MethodInfo& Driver::MethodOf(Component& c, DriverTokens& t, bool routine, Arg& arg) {
  std::string name = t.Word(routine ? "sequence" : "method");
  const MethodInfo* m = c.type().findMethod(name);
  if (!m) throw DriverError(c.type().name + " has no " + (routine ? "sequence '" : "method '") + name + "'");
  if (m->isRoutine() != routine)
    throw DriverError(name + (routine ? " is a method: use call" : " is a sequence: use start"));
  // Tested before parsing, so a forgotten argument is reported with the kind it should have.
  if (m->arg != ArgKind::None && t.AtEnd())
    throw DriverError(name + " needs an argument (" + ArgKindName(m->arg) + ")");
  try {
    // The argument is the whole rest of the line, so it may contain spaces.
    arg = Arg::Parse(m->arg, t.Rest());
  } catch (const FieldError& e) {
    // Thrown again with the method's name in front, which the parser's own message cannot know.
    throw DriverError(name + ": " + e.what());
  }
  return *m;
}

// ---------------------------------------------------------------- the game's run

std::string Driver::Step(DriverTokens& t) {
  double seconds = ParseSeconds(t.Word("seconds"), false);
  t.ExpectEnd();
  if (seconds > kMaxStepSeconds) throw DriverError("at most 3600 seconds a step");
  // The answer follows only after RunFrames returns. At the 1/60 s a frame that the usage text
  // gives, the longest step of 3600 seconds comes to 216000 frames.
  runner_.RunFrames(HeadlessRunner::FramesFor(seconds));
  return "ok";
}

std::string Driver::Scene(DriverTokens& t) {
  t.ExpectEnd();
  return "ok " + world_.activeSceneName();
}

std::string Driver::Load(DriverTokens& t) {
  std::string name = t.Word("scene");
  t.ExpectEnd();
  // Checked before loading, so a mistyped name is answered as an ordinary error and the session
  // continues.
  if (!Assets::Exists("scene", name)) throw DriverError("no scene named '" + name + "'");
  engine::SceneManager::LoadScene(world_, name);
  return "ok";
}

std::string Driver::Quit(DriverTokens& t) {
  t.ExpectEnd();
  // Only sets the flag: the "ok" is still written, and then Run's loop test ends the session.
  quit_ = true;
  return "ok";
}

// ---------------------------------------------------------------- components

std::string Driver::Call(DriverTokens& t) {
  Component& c = ComponentAt(t);
  Arg arg;
  const MethodInfo& m = MethodOf(c, t, false, arg);
  // Any result of the method is not reported; "ok" says that it returned. If it throws a
  // std::exception other than a DataError, Execute answers with the error.
  m.call(c, arg);
  return "ok";
}

std::string Driver::Start(DriverTokens& t) {
  Component& c = ComponentAt(t);
  Arg arg;
  const MethodInfo& m = MethodOf(c, t, true, arg);
  if (!c.gameObject().activeInHierarchy())
    throw DriverError("'" + c.gameObject().path() + "' is inactive: a sequence cannot start there");
  // "ok" says that the sequence was started, not that it has finished.
  c.StartCoroutine(m.name, arg);
  return "ok";
}

std::string Driver::Get(DriverTokens& t) {
  Component& c = ComponentAt(t);
  std::string field = t.Word("field");
  t.ExpectEnd();
  return "ok " + FieldPath::Get(c, field);
}

std::string Driver::Set(DriverTokens& t) {
  Component& c = ComponentAt(t);
  std::string field = t.Word("field");
  // Tested first, so that leaving the value out is an error and does not store an empty text. The
  // value is the rest of the line, spaces included.
  if (t.AtEnd()) throw DriverError("missing value");
  FieldPath::Set(c, field, t.Rest());
  return "ok";
}

std::string Driver::Static(DriverTokens& t) {
  const TypeInfo& type = DriverAddress::Type(t.Word("type"));
  std::string field = t.Word("field");
  // With nothing after the field this is a read. Otherwise an equals sign must follow as a word of
  // its own, then the value: `static T F = 5` reads "=" and passes "5" to SetStatic.
  if (t.AtEnd()) return "ok " + FieldPath::GetStatic(type, field);
  if (t.Word("=") != "=") throw DriverError("expected '=' before the value");
  if (t.AtEnd()) throw DriverError("missing value");
  FieldPath::SetStatic(type, field, t.Rest());
  return "ok";
}

// ---------------------------------------------------------------- objects

std::string Driver::Text(DriverTokens& t) {
  GameObject& object = DriverAddress::Object(world_, t.Word("path"));
  t.ExpectEnd();
  // Does the same as `get PATH Text text`. The type is found by name in the registry, so this code
  // needs no header of the component.
  const TypeInfo* textType = TypeRegistry::Find("Text");
  if (!textType) throw DriverError("this build has no Text components");
  return "ok " + FieldPath::Get(DriverAddress::ComponentOf(object, *textType), "text");
}

std::string Driver::Active(DriverTokens& t) {
  GameObject& object = DriverAddress::Object(world_, t.Word("path"));
  t.ExpectEnd();
  return object.activeInHierarchy() ? "ok true" : "ok false";
}

std::string Driver::Count(DriverTokens& t) {
  std::string kind = t.Word("tag or type");
  // The kind is judged only at the end, after the name and the line's end have been checked, so
  // those complaints come first.
  std::string name = t.Word(kind == "type" ? "type" : "tag");
  t.ExpectEnd();
  if (kind == "tag") return "ok " + std::to_string(world_.CountActiveWithTag(name));
  if (kind == "type") return "ok " + std::to_string(world_.CountActiveOfType(DriverAddress::Type(name)));
  throw DriverError("count: expected tag or type, not '" + kind + "'");
}

std::string Driver::Pos(DriverTokens& t) {
  GameObject& object = DriverAddress::Object(world_, t.Word("path"));
  t.ExpectEnd();
  return "ok " + FormatVec(object.transform().position());
}

// ---------------------------------------------------------------- services

std::string Driver::Pref(DriverTokens& t) {
  std::string action = t.Word("get, has or set");
  std::string key = t.Word("key");
  if (action == "get" || action == "has") {
    t.ExpectEnd();
    // `has` answers false for a key that is not stored, where `get` gives an error, so a script
    // can test before it reads.
    if (action == "has") return Store().HasKey(key) ? "ok true" : "ok false";
    return "ok " + PrefValue(Store(), key);
  }
  if (action != "set") throw DriverError("pref: expected get, has or set, not '" + action + "'");
  std::string kind = t.Word("int, float or string");
  if (kind != "int" && kind != "float" && kind != "string")
    throw DriverError("pref set: expected int, float or string, not '" + kind + "'");
  if (t.AtEnd()) throw DriverError("missing value");
  std::string value = t.Rest();
  // The store is fetched only after the kind and the presence of a value are checked. For `pref
  // set K int 5` the value "5" is parsed and SetInt(K, 5) called; a number that does not parse
  // throws before anything is written.
  PrefStore& store = Store();
  if (kind == "string") {
    store.SetString(key, value);
  } else if (kind == "int") {
    int v = 0;
    if (!ParseInt(value, v)) throw DriverError("pref set: expected an int, not '" + value + "'");
    store.SetInt(key, v);
  } else {
    float v = 0;
    if (!ParseFloat(value, v) || !std::isfinite(v))
      throw DriverError("pref set: expected a number, not '" + value + "'");
    store.SetFloat(key, v);
  }
  // Kept in memory for this run either way; the answer says whether it is stored.
  if (!store.unsavedReason().empty()) throw DriverError("not saved: " + store.unsavedReason());
  return "ok";
}

std::string Driver::TimeScale(DriverTokens& t) {
  // Without an argument the current scale is answered. A new one may be from 0 to 100, both
  // included.
  if (!t.AtEnd()) {
    // Freezing the game as a pause does (0) shows what runs on real time.
    double scale = ParseSeconds(t.Word("scale"), false);
    t.ExpectEnd();
    if (scale > 100) throw DriverError("a time scale of at most 100, not " + FormatFloat(static_cast<float>(scale)));
    world_.SetTimeScale(static_cast<float>(scale));
    return "ok";
  }
  return "ok " + FormatFloat(world_.clock().timeScale);
}

// The window's focus as the window loop reports it: lost also stands for
// minimised, which the game hears of the same way.
std::string Driver::Focus(DriverTokens& t) {
  auto state = t.TryWord();
  // Without a word this reports the focus; with one it sets it, in the same two words that the
  // report uses.
  if (!state) return world_.focused() ? "ok gained" : "ok lost";
  bool gained = OneOf(*state, "gained", "lost", "focus");
  t.ExpectEnd();
  world_.SetFocused(gained);
  return "ok";
}

std::string Driver::ClockCommand(DriverTokens& t) {
  // Without an action the current time is answered, in whatever way it was last set or moved.
  auto action = t.TryWord();
  if (!action) return "ok " + Clock::Now().ToString();
  if (*action == "set") {
    // Takes the rest of the line, since the date and the time are separated by a space.
    std::string text = t.Rest();
    auto when = DateTime::Parse(text);
    if (!when) throw DriverError("clock set: expected YYYY-MM-DD HH:MM:SS, not '" + text + "'");
    Clock::Set(*when);
    return "ok";
  }
  if (*action == "add") {
    // `clock add -60` goes back one minute. A false result from Clock::Add means the new time
    // would leave the range named in the message.
    double seconds = ParseSeconds(t.Word("seconds"), true);
    t.ExpectEnd();
    if (!Clock::Add(seconds))
      throw DriverError("clock add: the clock stays between " + Clock::kEarliest.ToString() + " and " +
                        Clock::kLatest.ToString());
    return "ok";
  }
  throw DriverError("clock: expected set or add, not '" + *action + "'");
}

std::string Driver::LogCommand(DriverTokens& t) {
  t.ExpectEnd();
  std::string joined;
  // The separator is a written-out backslash and n, two characters, so several log lines still
  // make one answer line. With nothing logged the answer is a bare "ok".
  for (const std::string& line : Log::TakeRecent()) joined += (joined.empty() ? "" : "\\n") + EscapeLine(line);
  return joined.empty() ? "ok" : "ok " + joined;
}

// ---------------------------------------------------------------- through the hooks

std::string Driver::Press(DriverTokens& t) {
  std::string path = t.Word("path");
  t.ExpectEnd();
  // The object is looked up before the hooks, so a wrong path is reported even where pressing is
  // unavailable.
  GameObject& target = DriverAddress::Object(world_, path);
  DriverHooks* h = hooks();
  if (!h) throw DriverError("unavailable");
  return h->Press(path, target);
}

std::string Driver::Finger(DriverTokens& t) {
  std::string phase = t.Word("down, move or up");
  std::string id = t.Word("finger id"), x = t.Word("x"), y = t.Word("y");
  t.ExpectEnd();
  // The throw stands as the last branch of the choice, so an unknown phase never yields a value.
  // It comes before the numbers are parsed, so a wrong phase is reported ahead of a wrong id or
  // position.
  DriverHooks::FingerPhase p = phase == "down"   ? DriverHooks::FingerPhase::Down
                               : phase == "move" ? DriverHooks::FingerPhase::Move
                               : phase == "up"   ? DriverHooks::FingerPhase::Up
                                                 : throw DriverError("finger: expected down, move or up");
  int fingerId = 0;
  float fx = 0, fy = 0;
  if (!ParseInt(id, fingerId)) throw DriverError("finger: expected a whole-number id, not '" + id + "'");
  if (!ParseFloat(x, fx) || !ParseFloat(y, fy)) throw DriverError("finger: expected X Y in design pixels");
  DriverHooks* h = hooks();
  if (!h) throw DriverError("unavailable");
  return h->Finger(p, fingerId, fx, fy);
}

std::string Driver::Key(DriverTokens& t) {
  bool down = OneOf(t.Word("down or up"), "down", "up", "key");
  std::string name = t.Word("key name");
  t.ExpectEnd();
  DriverHooks* h = hooks();
  if (!h) throw DriverError("unavailable");
  return h->Key(down, name);
}

std::string Driver::Shot(DriverTokens& t) {
  std::string file = t.Word("FILE.png");
  t.ExpectEnd();
  // The same rule as for --screenshot: at least one character before ".png", with the size tested
  // first so that the subtraction cannot wrap round.
  if (file.size() < 5 || file.substr(file.size() - 4) != ".png") throw DriverError("shot: expected a FILE.png");
  DriverHooks* h = hooks();
  if (!h) throw DriverError("unavailable");
  return h->Shot(file);
}

std::string Driver::Ads(DriverTokens& t) {
  // One setting of `ads`: its name, the words for true and false, and the hook method that
  // receives the bool. A new setting is a new row, but the error text at the end lists the names
  // by hand and has to be extended too.
  struct Switch {
    const char* name;
    const char* yes;
    const char* no;
    std::string (AdsHooks::*set)(bool);
  };
  static const Switch switches[] = {
      {"a-video", "loaded", "empty", &AdsHooks::SetVideoLoaded},
      {"a-interstitial", "loaded", "empty", &AdsHooks::SetInterstitialLoaded},
      {"b-fill", "yes", "no", &AdsHooks::SetPlacementFill},
      {"viewer", "watches", "skips", &AdsHooks::SetViewerWatches},
      {"cap", "on", "off", &AdsHooks::SetInterstitialCap},
  };
  std::string setting = t.Word("setting");
  std::string value = t.Word("value");
  t.ExpectEnd();
  for (const Switch& s : switches) {
    if (setting != s.name) continue;
    // For `ads viewer skips` the row's second word matches, so SetViewerWatches gets false. The
    // value is checked before the hooks are looked up, so a wrong word is reported even without ad
    // networks.
    bool on = OneOf(value, s.yes, s.no, s.name);
    AdsHooks* a = ads();
    if (!a) throw DriverError("unavailable");
    // The hook's text is the complete answer and is passed on without an "ok" in front.
    return (a->*s.set)(on);
  }
  throw DriverError("ads: expected a-video, a-interstitial, b-fill, viewer or cap, not '" + setting + "'");
}

}  // namespace engine
