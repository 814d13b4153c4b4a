// Local date and time, injectable for tests, `--clock` and the driver. An
// injected clock keeps running with the engine's real time from the moment it is set.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  bool operator==(const DateTime&) const = default;
  // Seconds since 1970-01-01 00:00:00 of this civil time (no time zone).
  int64_t ToSeconds() const;
  static DateTime FromSeconds(int64_t seconds);
  // "YYYY-MM-DD HH:MM:SS" (also accepts '/' between the date's parts).
  static std::optional<DateTime> Parse(std::string_view text);
  std::string ToString() const;  // "YYYY-MM-DD HH:MM:SS"
  // Custom forms with yyyy, MM, dd, HH, mm, ss: "yyyy/MM/dd HH:mm:ss".
  std::string Format(std::string_view pattern) const;
  static std::optional<DateTime> ParseFormat(std::string_view text, std::string_view pattern);
};

class Clock {
 public:
  static DateTime Now();
  static void Set(const DateTime& now);  // from now on the clock is injected
  // The clock stays within the years 0000 to 9999, the times "YYYY-MM-DD
  // HH:MM:SS" can write and Set can read back: Add returns false and leaves
  // the clock alone when the sum would leave them.
  static bool Add(double seconds);
  static const DateTime kEarliest;
  static const DateTime kLatest;
  static void UseSystem();
  // The engine tells the clock how much real time passed (1/60 s a frame headless).
  static void AdvanceReal(double seconds);
};

}  // namespace engine
