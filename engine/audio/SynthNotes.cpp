/*
 * Converts note names to frequencies and shifts frequencies by semitones, both in equal
 * temperament.
 */
#include "engine/audio/SynthNotes.h"

#include <cctype>
#include <cmath>

namespace engine {

namespace {

// Semitones of each letter above C.
std::optional<int> LetterOffset(char letter) {
  switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'C': return 0;
    case 'D': return 2;
    case 'E': return 4;
    case 'F': return 5;
    case 'G': return 7;
    case 'A': return 9;
    case 'B': return 11;
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<double> NoteFrequency(const std::string& name) {
  // The shortest form is like "C4", the longest like "C#-1".
  if (name.size() < 2 || name.size() > 4) return std::nullopt;
  const auto letter = LetterOffset(name[0]);
  if (!letter) return std::nullopt;
  std::size_t pos = 1;
  int accidental = 0;
  // The letter is taken first, so "b3" is the note B and "bb3" is B flat.
  if (name[pos] == '#') accidental = 1, ++pos;
  else if (name[pos] == 'b') accidental = -1, ++pos;
  bool negative = pos < name.size() && name[pos] == '-';
  if (negative) ++pos;
  // Exactly one digit must remain, which rejects "C#" and "C10".
  if (pos + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[pos]))) {
    return std::nullopt;
  }
  const int octave = (name[pos] - '0') * (negative ? -1 : 1);
  // "A4" gives 5 * 12 + 9 = 69, hence 440 Hz; "Cb4" gives 59, the same as "B3".
  const int midi = (octave + 1) * 12 + *letter + accidental;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Twelve semitones double the frequency, and 0 stays 0.
double Transpose(double frequency, double semitones) { return frequency * std::pow(2.0, semitones / 12.0); }

}  // namespace engine
