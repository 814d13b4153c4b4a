#pragma once

#include <optional>
#include <string>

namespace engine {

// Note names as musicians write them: a letter A-G, an optional '#' or 'b' and an
// octave, "A4" being 440 Hz and "C4" middle C. Returns nothing for a malformed name.
std::optional<double> NoteFrequency(const std::string& name);

// Frequency of a pitch shifted by `semitones` (fractions allowed).
double Transpose(double frequency, double semitones);

}  // namespace engine
