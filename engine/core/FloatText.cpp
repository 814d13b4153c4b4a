#include "engine/core/FloatText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

namespace engine::FloatText {
namespace {

float ParseC(const char* text, float) { return std::strtof(text, nullptr); }
double ParseC(const char* text, double) { return std::strtod(text, nullptr); }

// A number's shortest decimal form: `digits` (no trailing zeros), the first of
// them at the power of ten `exponent`. (strtof and printf read and write in
// the "C" locale, which the game never changes.)
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// A decimal with `digits` significant digits from printf's "%.*e" form
// ("d.ddde+XX"): the significand as a whole number and the power of ten of
// its last digit.
struct Scaled {
  unsigned long long significand = 0;
  int lastPower = 0;
};

Scaled FromScientific(const char* text, int digits) {
  Scaled s;
  const char* p = text;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') s.significand = s.significand * 10 + static_cast<unsigned>(*p - '0');
  s.lastPower = (*p ? std::atoi(p + 1) : 0) - (digits - 1);
  return s;
}

Decimal ToDecimal(Scaled s) {
  while (s.significand % 10 == 0) {
    s.significand /= 10;
    ++s.lastPower;
  }
  Decimal d;
  d.digits = std::to_string(s.significand);
  d.exponent = s.lastPower + static_cast<int>(d.digits.size()) - 1;
  return d;
}

std::string ToScientific(const Decimal& d) {
  std::string s(1, d.digits[0]);
  if (d.digits.size() > 1) s += "." + d.digits.substr(1);
  int e = d.exponent;
  s += e < 0 ? "e-" : "e+";
  if (e < 0) e = -e;
  if (e < 10) s += '0';
  s += std::to_string(e);
  return s;
}

// A whole number in fixed form is written out exactly, every digit as it is
// held, not padded with zeros after the shortest digits.
std::string ToFixed(const Decimal& d, double value) {
  const int n = static_cast<int>(d.digits.size());
  const int e = d.exponent;
  if (e >= n - 1) {
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", value);
    return buf;
  }
  if (e >= 0) return d.digits.substr(0, e + 1) + "." + d.digits.substr(e + 1);
  return "0." + std::string(-e - 1, '0') + d.digits;
}

template <typename T>
bool ReadsBack(Scaled s, T value) {
  std::string text = std::to_string(s.significand) + "e" + std::to_string(s.lastPower);
  return ParseC(text.c_str(), T{}) == value;
}

// The fewest significant digits that read back as `value`; of those, the
// nearest to it. printf rounds correctly, so at each length the rounded form
// is the nearest; a neighbour of it covers the narrower gap just below a
// power of two, where the nearest may miss while the next one up still reads back.
template <typename T>
Decimal Shortest(T value) {
  constexpr int kMaxDigits = std::numeric_limits<T>::max_digits10;
  char buf[64];
  for (int digits = 1; digits < kMaxDigits; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, static_cast<double>(value));
    Scaled rounded = FromScientific(buf, digits);
    if (ReadsBack(rounded, value)) return ToDecimal(rounded);
    for (unsigned long long neighbour : {rounded.significand - 1, rounded.significand + 1}) {
      Scaled near{neighbour, rounded.lastPower};
      if (neighbour != 0 && ReadsBack(near, value)) return ToDecimal(near);
    }
  }
  std::snprintf(buf, sizeof buf, "%.*e", kMaxDigits - 1, static_cast<double>(value));
  return ToDecimal(FromScientific(buf, kMaxDigits));
}

template <typename T>
std::to_chars_result WriteAny(char* first, char* last, T value) {
  std::string text;
  if (std::signbit(value)) text = "-";
  if (std::isnan(value)) {
    text += "nan";
  } else if (std::isinf(value)) {
    text += "inf";
  } else if (value == 0) {
    text += "0";
  } else {
    Decimal d = Shortest(std::fabs(value));
    std::string fixed = ToFixed(d, static_cast<double>(std::fabs(value))), scientific = ToScientific(d);
    text += scientific.size() < fixed.size() ? scientific : fixed;
  }
  if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool StartsWithWord(const char* p, const char* last, const char* word) {
  size_t n = std::strlen(word);
  if (static_cast<size_t>(last - p) < n) return false;
  for (size_t i = 0; i < n; ++i)
    if ((p[i] | 0x20) != word[i]) return false;
  return true;
}

// The end of the longest prefix in from_chars' general form, or nullptr.
// `nonZero` tells whether the significand has a digit other than 0.
const char* ScanNumber(const char* p, const char* last, bool& nonZero, bool& special) {
  nonZero = false;
  special = false;
  if (p < last && *p == '-') ++p;
  if (StartsWithWord(p, last, "inf")) {
    special = true;
    return p + (StartsWithWord(p, last, "infinity") ? 8 : 3);
  }
  if (StartsWithWord(p, last, "nan")) {
    special = true;
    const char* end = p + 3;
    if (end < last && *end == '(') {
      const char* q = end + 1;
      while (q < last && (IsDigit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_')) ++q;
      if (q < last && *q == ')') end = q + 1;
    }
    return end;
  }
  int digits = 0;
  for (; p < last && IsDigit(*p); ++p, ++digits) nonZero |= *p != '0';
  if (p < last && *p == '.') {
    ++p;
    for (; p < last && IsDigit(*p); ++p, ++digits) nonZero |= *p != '0';
  }
  if (digits == 0) return nullptr;
  if (p < last && (*p | 0x20) == 'e') {
    const char* q = p + 1;
    if (q < last && (*q == '+' || *q == '-')) ++q;
    if (q < last && IsDigit(*q)) {
      while (q < last && IsDigit(*q)) ++q;
      p = q;
    }
  }
  return p;
}

template <typename T>
std::from_chars_result ReadAny(const char* first, const char* last, T& value) {
  bool nonZero = false, special = false;
  const char* end = ScanNumber(first, last, nonZero, special);
  if (!end) return {first, std::errc::invalid_argument};
  std::string text(first, end);
  T parsed = ParseC(text.c_str(), T{});
  if (!special && (std::isinf(parsed) || (parsed == 0 && nonZero))) return {end, std::errc::result_out_of_range};
  value = parsed;
  return {end, std::errc()};
}

}  // namespace

std::to_chars_result Write(char* first, char* last, float value) { return WriteAny(first, last, value); }
std::to_chars_result Write(char* first, char* last, double value) { return WriteAny(first, last, value); }
std::from_chars_result Read(const char* first, const char* last, float& value) { return ReadAny(first, last, value); }
std::from_chars_result Read(const char* first, const char* last, double& value) { return ReadAny(first, last, value); }

}  // namespace engine::FloatText
