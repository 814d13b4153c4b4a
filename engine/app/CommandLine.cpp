/*
 * Reads the arguments against one table of flags, where each entry holds the setter that checks
 * its text and stores it in AppOptions. ParseInto walks the arguments and runs the setters, then
 * Check tests the rules that involve two flags. Setters and checks report trouble by throwing
 * std::invalid_argument, which Parse turns into a message, the usage text and status 2. A new flag
 * needs a table entry and a line in the usage text.
 */
#include "engine/app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <stdexcept>

#include "engine/core/Format.h"

namespace engine {
namespace {

using Setter = std::function<void(AppOptions&, const std::string&)>;

// One option: its exact name, whether it needs a value, and the setter. A flag without a value
// gets an empty string, which its setter ignores.
struct Flag {
  const char* name;
  bool takesValue;
  Setter set;
};

[[noreturn]] void Bad(const std::string& flag, const std::string& why) {
  throw std::invalid_argument(flag + ": " + why);
}

// Longer than any run or soak (a million seconds is eleven days); a larger
// number is a typing slip, not a wish.
constexpr double kLongestSeconds = 1e6;

// The end pointer must reach the end of the text, so "5s" is refused although 5 was read.
// from_chars also accepts "inf" and "nan", hence the finite test.
double Seconds(const std::string& flag, const std::string& text) {
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(v) || v < 0 ||
      v > kLongestSeconds)
    Bad(flag, "expected a number of seconds from 0 to 1000000, not '" + text + "'");
  return v;
}

// Reading into an unsigned type makes from_chars refuse a minus sign, and a number too large for
// 64 bits comes back as an error, not wrapped round.
uint64_t Seed(const std::string& text) {
  uint64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty())
    Bad("--seed", "expected a whole number 0 or more, not '" + text + "'");
  return v;
}

// Splits at the first 'x': "960x640" has it at index 3, giving 960 and 640. Each side must lie
// between 1 and 16384, and the options are written only when both pass.
void WindowSize(AppOptions& o, const std::string& text) {
  size_t x = text.find('x');
  int w = 0, h = 0;
  if (x == std::string::npos || !ParseInt(std::string_view(text).substr(0, x), w) ||
      !ParseInt(std::string_view(text).substr(x + 1), h) || w < 1 || h < 1 || w > 16384 || h > 16384)
    Bad("--window", "expected WIDTHxHEIGHT in pixels (like 960x640), not '" + text + "'");
  o.windowWidth = w;
  o.windowHeight = h;
}

std::string NonEmpty(const std::string& flag, const std::string& text) {
  if (text.empty()) Bad(flag, "needs a value");
  return text;
}

// Built on first use and not changed after, so the pointers FindFlag returns into it stay valid.
const std::vector<Flag>& Flags() {
  static const std::vector<Flag> flags = {
      {"--headless", false, [](AppOptions& o, const std::string&) { o.headless = true; }},
      {"--drive", false, [](AppOptions& o, const std::string&) { o.drive = true; }},
      {"--seed", true, [](AppOptions& o, const std::string& v) { o.seed = Seed(v); }},
      {"--prefs", true, [](AppOptions& o, const std::string& v) { o.prefsPath = NonEmpty("--prefs", v); }},
      {"--clock", true,
       [](AppOptions& o, const std::string& v) {
         o.clock = DateTime::Parse(v);
         if (!o.clock) Bad("--clock", "expected \"YYYY-MM-DD HH:MM:SS\", not '" + v + "'");
       }},
      {"--scene", true, [](AppOptions& o, const std::string& v) { o.scene = NonEmpty("--scene", v); }},
      {"--seconds", true, [](AppOptions& o, const std::string& v) { o.seconds = Seconds("--seconds", v); }},
      {"--window", true, WindowSize},
      {"--fullscreen", false, [](AppOptions& o, const std::string&) { o.fullscreen = true; }},
      {"--screenshot", true,
       [](AppOptions& o, const std::string& v) {
         // Five characters are the least that leave a name before ".png". Testing the size first
         // also keeps size() - 4 from wrapping round on a short text. The ending must be in lower
         // case.
         if (v.size() < 5 || v.substr(v.size() - 4) != ".png")
           Bad("--screenshot", "expected a FILE.png, not '" + v + "'");
         o.screenshot = v;
       }},
      {"--at", true, [](AppOptions& o, const std::string& v) { o.screenshotAt = Seconds("--at", v); }},
      {"--autoplay", false, [](AppOptions& o, const std::string&) { o.autoplay = true; }},
  };
  return flags;
}

// Null for an unknown name. --help is not in the table, so ParseInto tests for it separately.
const Flag* FindFlag(std::string_view name) {
  for (const Flag& f : Flags())
    if (name == f.name) return &f;
  return nullptr;
}

bool Seen(const std::vector<std::string>& seen, std::string_view flag) {
  for (const auto& s : seen)
    if (s == flag) return true;
  return false;
}

// {program} and {scene} stand for the game's program name and first scene.
std::string UsageTemplate() {
  return "Usage: {program} [options]\n"
         "  --headless              run without a window, in fixed frames of 1/60 s\n"
         "  --drive                 read automation commands on standard input (docs/driver.md)\n"
         "  --seed N                seed of the random generator (default: 1 headless, fresh otherwise)\n"
         "  --prefs PATH            the progress file (default: the per-user folder)\n"
         "  --clock \"YYYY-MM-DD HH:MM:SS\"  start the local clock at this time\n"
         "  --scene NAME            the first scene (default: {scene})\n"
         "  --seconds N             stop after N seconds of frames (not with --drive)\n"
         "  --window WxH            window size in pixels (like 960x640)\n"
         "  --fullscreen            start fullscreen\n"
         "  --screenshot FILE.png   write the frame at --at seconds to FILE.png, then quit\n"
         "  --at SECONDS            when to take the --screenshot (default: 0)\n"
         "  --autoplay              let the bot play the campaign\n"
         "  --help                  show this text\n"
         "Environment: MOONBROOM_ASSETS=DIR reads the game's files from DIR.\n";
}

}  // namespace

std::string CommandLine::Usage() {
  std::string usage = UsageTemplate();
  const AppIdentity& id = AppIdentity::Get();
  // The 9 and 7 are the lengths of the two placeholders. Each is replaced once, so a second
  // mention in the template would stay as it is.
  usage.replace(usage.find("{program}"), 9, id.programName);
  usage.replace(usage.find("{scene}"), 7, id.firstScene);
  return usage;
}

void CommandLine::ReadEnvironment(AppOptions& options) {
  // A variable that is set but empty counts as unset and leaves assetRoot alone.
  if (const char* root = std::getenv("MOONBROOM_ASSETS"); root && *root) options.assetRoot = root;
}

void CommandLine::ParseInto(const std::vector<std::string>& args, AppOptions& options, bool& help) {
  std::vector<std::string> seen;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Help ends the parsing at once: later arguments are not looked at and Check does not run. A
    // bad argument before it still throws first.
    if (arg == "--help" || arg == "-h") {
      help = true;
      return;
    }
    // Both "--seed 7" and "--seed=7" work. In the second the sign is at index 6, so the name is
    // "--seed" and the value "7"; without a sign, substr up to npos takes the whole argument as
    // the name.
    size_t eq = arg.find('=');
    std::string name = arg.substr(0, eq);
    const Flag* flag = FindFlag(name);
    if (!flag)
      throw std::invalid_argument(arg.rfind("-", 0) == 0 ? "unknown option " + name
                                                         : "unexpected argument '" + arg + "'");
    // Names are kept without their values, so "--seed 1 --seed=2" counts as a repeat.
    if (Seen(seen, name)) Bad(name, "given twice");
    seen.push_back(name);
    std::string value;
    if (eq != std::string::npos) {
      if (!flag->takesValue) Bad(name, "takes no value");
      value = arg.substr(eq + 1);
    } else if (flag->takesValue) {
      // "--prefs --headless" forgot the path; it does not name a file "--headless".
      if (i + 1 >= args.size() || FindFlag(args[i + 1].substr(0, args[i + 1].find('='))) || args[i + 1] == "--help")
        Bad(name, "needs a value");
      // Advancing i here keeps the loop from reading the value as an argument of its own. A value
      // spelled like a flag can still be given with the sign, as in "--prefs=--headless".
      value = args[++i];
    }
    flag->set(options, value);
  }
  // Runs after the last argument, so --at may come before its --screenshot.
  Check(options, seen);
}

// The test for --at goes by the names seen, because "--at 0" leaves screenshotAt at its default
// and could not be told apart by value.
void CommandLine::Check(const AppOptions& options, const std::vector<std::string>& seen) {
  if (options.drive && options.seconds) Bad("--seconds", "cannot be used with --drive (the driver steps the frames)");
  if (Seen(seen, "--at") && options.screenshot.empty()) Bad("--at", "needs --screenshot");
}

// An empty result means the program should go on. After status 2 the options may be partly filled,
// since the setters ran up to the bad argument.
std::optional<int> CommandLine::Parse(const std::vector<std::string>& args, AppOptions& options, std::ostream& out,
                                      std::ostream& err) {
  bool help = false;
  try {
    ParseInto(args, options, help);
  } catch (const std::invalid_argument& e) {
    err << AppIdentity::Get().programName << ": " << e.what() << "\n" << Usage();
    return 2;
  }
  if (help) {
    out << Usage();
    return 0;
  }
  return std::nullopt;
}

}  // namespace engine
