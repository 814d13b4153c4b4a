// Floating-point numbers to and from text with the exact rules of the
// standard <charconv> calls: the shortest text that reads back as the same
// number (fixed or scientific, whichever is shorter, fixed on a tie), and
// reading that accepts exactly what std::from_chars accepts. The browser
// build's C++ library has no floating-point <charconv>; these keep the
// driver's and the loader's numbers identical in both builds.
#pragma once

#include <charconv>

namespace engine::FloatText {

std::to_chars_result Write(char* first, char* last, float value);
std::to_chars_result Write(char* first, char* last, double value);
std::from_chars_result Read(const char* first, const char* last, float& value);
std::from_chars_result Read(const char* first, const char* last, double& value);

}  // namespace engine::FloatText
