/*
 * Converts floats, vectors, colours and ints to plain text and back, through std::to_chars and
 * std::from_chars, which ignore the locale. Vectors and colours are FormatFloat results joined by
 * single spaces, a form ParseFloats splits again. Parsers report bad input through their return
 * value rather than by throwing, and ParseColor picks the hex form by its leading '#', else hands
 * the text to ParseFloats.
 */
#include "engine/core/Format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

std::string FormatFloat(float v) {
  if (v == 0) v = 0;  // no "-0"
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("nan");
}

std::string FormatVec(Vec2 v) { return FormatFloat(v.x) + " " + FormatFloat(v.y); }
std::string FormatVec(Vec3 v) { return FormatFloat(v.x) + " " + FormatFloat(v.y) + " " + FormatFloat(v.z); }
std::string FormatColor(Color c) {
  return FormatFloat(c.r) + " " + FormatFloat(c.g) + " " + FormatFloat(c.b) + " " + FormatFloat(c.a);
}

bool ParseFloat(std::string_view text, float& out) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  float value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must use up the whole text, so "1.5x" fails. from_chars itself accepts "inf" and
  // "nan", which is why isfinite is tested too. `out` keeps its old value on failure.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

bool IsFieldNumber(double v) { return std::isfinite(v) && std::fabs(v) <= kLargestFieldNumber; }

const char* const kFieldNumberRule = "expected a finite number from -1000000 to 1000000";

bool ParseInt(std::string_view text, int& out) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

int ParseFloats(std::string_view text, float* out, int max) {
  int n = 0;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == ',' || text[i] == '\t')) ++i;
    if (i >= text.size()) break;
    size_t j = i;
    while (j < text.size() && text[j] != ' ' && text[j] != ',' && text[j] != '\t') ++j;
    // A bad token, or one value more than `max`, gives -1 instead of a partial count, though
    // earlier values are already in `out`. Blank text gives 0.
    if (n >= max || !ParseFloat(text.substr(i, j - i), out[n])) return -1;
    ++n;
    i = j;
  }
  return n;
}

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool ParseColor(std::string_view text, Color& out) {
  if (!text.empty() && text[0] == '#') {
    if (text.size() != 7 && text.size() != 9) return false;
    float channels[4] = {1, 1, 1, 1};
    // Pair k starts at 1 + 2k, so seven characters fill k = 0 to 2 and leave alpha at 1. "#ff8000"
    // gives 1, 128/255 (about 0.502) and 0.
    for (size_t k = 0; k * 2 + 1 < text.size(); ++k) {
      int hi = HexDigit(text[1 + k * 2]), lo = HexDigit(text[2 + k * 2]);
      if (hi < 0 || lo < 0) return false;
      channels[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
  }
  float v[4] = {1, 1, 1, 1};
  int n = ParseFloats(text, v, 4);
  if (n != 3 && n != 4) return false;
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

std::string EscapeLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\n') out += "\\n";
    else if (c != '\r') out += c;
  }
  return out;
}

}  // namespace engine
