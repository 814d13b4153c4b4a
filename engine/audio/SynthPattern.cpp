/*
 * Turns lines of note tokens into timed events measured in beats. parse() feeds each token to
 * addToken(), which strips velocity and length from the end, resolves the note names and advances
 * a running beat position. Position and last length carry over from line to line, so line breaks
 * have no musical meaning.
 */
#include "engine/audio/SynthPattern.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "engine/audio/SynthNotes.h"

namespace engine {

namespace {

double ParsePositive(const std::string& text, const std::string& token, const char* what) {
  std::size_t used = 0;
  double value = 0.0;
  try {
    value = std::stod(text, &used);
  } catch (const std::exception&) {
    // Text that cannot be converted leaves value at 0, so even an empty string, where used equals
    // the size, fails the test below.
    used = 0;
  }
  // Comparing the consumed length rejects trailing characters such as "1x"; stod also accepts
  // "inf" and "nan", hence the finite test.
  if (used != text.size() || !std::isfinite(value) || value <= 0.0) {
    throw std::invalid_argument("token \"" + token + "\": " + what + " \"" + text + "\" must be a positive number");
  }
  return value;
}

// Beats as a decimal ("0.5") or a fraction ("1/3", for triplets).
double ParseBeats(const std::string& text, const std::string& token) {
  const auto slash = text.find('/');
  if (slash == std::string::npos) return ParsePositive(text, token, "length");
  // Both parts must be positive, so the division never meets zero; "1/2/3" fails on its second
  // part.
  return ParsePositive(text.substr(0, slash), token, "length") / ParsePositive(text.substr(slash + 1), token, "length");
}

std::vector<double> ParseChord(const std::string& names, const std::string& token, double transpose) {
  std::vector<double> frequencies;
  std::size_t start = 0;
  // With <=, a trailing plus as in "C4+" yields an empty name and is rejected.
  while (start <= names.size()) {
    const auto plus = names.find('+', start);
    const std::string name = names.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
    const auto frequency = NoteFrequency(name);
    if (!frequency) {
      throw std::invalid_argument("token \"" + token + "\": \"" + name +
                                  "\" is not a note name like C4 or F#3, r (rest) or x");
    }
    frequencies.push_back(Transpose(*frequency, transpose));
    if (plus == std::string::npos) break;
    start = plus + 1;
  }
  return frequencies;
}

}  // namespace

SynthPattern SynthPattern::parse(const std::vector<std::string>& lines, double transpose) {
  SynthPattern pattern;
  for (const std::string& line : lines) {
    std::istringstream words(line);
    std::string token;
    while (words >> token) pattern.addToken(token, transpose);
  }
  // Lengths are positive, so this catches only input without tokens; rests alone pass.
  if (pattern.beats_ <= 0.0) throw std::invalid_argument("there are no notes");
  return pattern;
}

void SynthPattern::addToken(const std::string& token, double transpose) {
  std::string rest = token;
  double velocity = 1.0;
  if (const auto at = rest.find('@'); at != std::string::npos) {
    velocity = ParsePositive(rest.substr(at + 1), token, "velocity");
    if (velocity > 2.0) throw std::invalid_argument("token \"" + token + "\": velocity must be at most 2");
    rest.resize(at);
  }
  if (const auto colon = rest.find(':'); colon != std::string::npos) {
    // Kept for later tokens, also when set by a rest; velocity is not.
    lastBeats_ = ParseBeats(rest.substr(colon + 1), token);
    rest.resize(colon);
  }
  if (rest != "r") {
    Event event;
    event.beat = beats_;
    event.beats = lastBeats_;
    event.velocity = velocity;
    if (rest != "x") event.frequencies = ParseChord(rest, token, transpose);
    events_.push_back(std::move(event));
  }
  // "A3:1 r:0.5 C4" puts C4 at beat 1.5 for 0.5 beats, and the total is 2.
  beats_ += lastBeats_;
}

}  // namespace engine
