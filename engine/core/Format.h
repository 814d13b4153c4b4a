// Plain-text forms of values, shared by the driver, the log and the loader's errors.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/services/DataError.h"

namespace engine {

std::string FormatFloat(float v);  // shortest text that reads back as the same float
std::string FormatVec(Vec2 v);
std::string FormatVec(Vec3 v);
std::string FormatColor(Color c);
// A finite number only: "nan" and "inf" are not numbers a player's game holds.
bool ParseFloat(std::string_view text, float& out);
bool ParseInt(std::string_view text, int& out);
// "1 2 3" (or "1,2,3"); returns the number of values read, at most `max`.
int ParseFloats(std::string_view text, float* out, int max);
// Colours from "#rrggbb", "#rrggbbaa" or "r g b [a]" in 0..1.
bool ParseColor(std::string_view text, Color& out);
// The largest size a described number may have, from data or the driver.
constexpr float kLargestFieldNumber = static_cast<float>(kLargestDataNumber);
bool IsFieldNumber(double v);               // finite and within ±kLargestFieldNumber
extern const char* const kFieldNumberRule;  // how an error says it
// A string printed on one line: a line break shows as \n.
std::string EscapeLine(std::string_view text);

}  // namespace engine
