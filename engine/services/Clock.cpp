/*
 * Converts between calendar fields and seconds counted from 1970, reads and writes them by
 * pattern, and supplies the current time from the system or from an injected value. Both
 * conversions pass through a day number, which handles month lengths and leap years in one place.
 * The clock's shared state is a single static struct: Set and a successful Add switch it to the
 * injected value, AdvanceReal moves that value on, and UseSystem switches back.
 */
#include "engine/services/Clock.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

struct ClockState {
  bool injected = false;
  double injectedSeconds = 0;
};
ClockState& State() {
  static ClockState s;
  return s;
}

// Days from 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int y, int m, int d) {
  // Years are counted from March here, which puts the leap day last; January and February
  // therefore belong to the year before.
  y -= m <= 2;
  // Division truncates towards zero, so negative years are shifted first to round down: -1 gives
  // era -1 and yoe 399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01 the year becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 584388 + 135080
  // - 719468 is 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing by 365. On an era's last day, 146096 - 100 + 4 - 1 =
  // 145999, which gives 399 and not 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // mp 0 is March, so 10 and 11 are January and February, for which the next line adds the year
  // back.
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

int DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  // The month must be 1 to 12, as it indexes the table unchecked.
  return m == 2 && leap ? 29 : days[m - 1];
}

}  // namespace

int64_t DateTime::ToSeconds() const {
  return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromSeconds(int64_t s) {
  // Rounds down before 1970 too: -1 gives day -1 and a rest of 86399, which is 23:59:59 of the day
  // before.
  int64_t days = s >= 0 ? s / 86400 : (s - 86399) / 86400;
  int64_t rest = s - days * 86400;
  DateTime t;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest % 3600 / 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

std::string DateTime::Format(std::string_view pattern) const {
  std::string out;
  char buf[8];
  for (size_t i = 0; i < pattern.size();) {
    // Writes the value and moves past the token if the pattern has it at i; otherwise changes
    // nothing, and the character is copied as it stands.
    auto take = [&](std::string_view token, int value, int width) {
      if (pattern.substr(i, token.size()) != token) return false;
      std::snprintf(buf, sizeof buf, "%0*d", width, value);
      out += buf;
      i += token.size();
      return true;
    };
    if (take("yyyy", year, 4) || take("MM", month, 2) || take("dd", day, 2) || take("HH", hour, 2) ||
        take("mm", minute, 2) || take("ss", second, 2))
      continue;
    out += pattern[i++];
  }
  return out;
}

std::optional<DateTime> DateTime::ParseFormat(std::string_view text, std::string_view pattern) {
  DateTime t;
  size_t ti = 0;
  for (size_t i = 0; i < pattern.size();) {
    // Returns 1 when the field was read, 0 when the pattern has no such token here, and -1 when
    // the text is too short or holds a non-digit.
    auto field = [&](std::string_view token, int& value) {
      if (pattern.substr(i, token.size()) != token) return 0;
      if (ti + token.size() > text.size()) return -1;
      int v = 0;
      for (size_t k = 0; k < token.size(); ++k) {
        char c = text[ti + k];
        if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
        v = v * 10 + (c - '0');
      }
      value = v;
      ti += token.size();
      i += token.size();
      return 1;
    };
    int r = 0;
    for (auto [token, ref] : {std::pair<std::string_view, int*>{"yyyy", &t.year},
                              {"MM", &t.month},
                              {"dd", &t.day},
                              {"HH", &t.hour},
                              {"mm", &t.minute},
                              {"ss", &t.second}}) {
      r = field(token, *ref);
      if (r != 0) break;
    }
    if (r < 0) return std::nullopt;
    if (r > 0) continue;
    if (ti >= text.size() || text[ti] != pattern[i]) return std::nullopt;
    ++ti;
    ++i;
  }
  if (ti != text.size()) return std::nullopt;
  // The month is tested before DaysInMonth uses it. Fields the pattern leaves out keep their
  // defaults from 1970-01-01 00:00:00.
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) || t.hour > 23 ||
      t.minute > 59 || t.second > 59)
    return std::nullopt;
  return t;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  if (auto t = ParseFormat(text, "yyyy-MM-dd HH:mm:ss")) return t;
  return ParseFormat(text, "yyyy/MM/dd HH:mm:ss");
}

std::string DateTime::ToString() const { return Format("yyyy-MM-dd HH:mm:ss"); }

DateTime Clock::Now() {
  auto& s = State();
  // Frames of 1/60 s do not add up exactly in a double of this size; a microsecond
  // of slack keeps sixty of them from reading as 0.9999999 s.
  if (s.injected) return DateTime::FromSeconds(static_cast<int64_t>(std::floor(s.injectedSeconds + 1e-6)));
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void Clock::Set(const DateTime& now) {
  State().injected = true;
  State().injectedSeconds = static_cast<double>(now.ToSeconds());
}

const DateTime Clock::kEarliest{0, 1, 1, 0, 0, 0};
const DateTime Clock::kLatest{9999, 12, 31, 23, 59, 59};

bool Clock::Add(double seconds) {
  auto& s = State();
  double base = s.injected ? s.injectedSeconds : static_cast<double>(Now().ToSeconds());
  double sum = base + seconds;
  // Tested before any state changes, so a refused Add also leaves a system clock running as such.
  if (!std::isfinite(sum) || sum < static_cast<double>(kEarliest.ToSeconds()) ||
      sum > static_cast<double>(kLatest.ToSeconds()))
    return false;
  if (!s.injected) Set(Now());
  // Replaces the whole seconds Set stored, keeping the fraction of the sum.
  s.injectedSeconds = sum;
  return true;
}

void Clock::UseSystem() { State().injected = false; }

void Clock::AdvanceReal(double seconds) {
  // Running time stops at the last second the clock can show.
  if (State().injected)
    State().injectedSeconds = std::min(State().injectedSeconds + seconds, static_cast<double>(kLatest.ToSeconds()));
}

}  // namespace engine
