#pragma once

#include <string>
#include <vector>

namespace engine {

// The notes of one music voice, written as space-separated tokens NOTE[:BEATS][@VELOCITY]:
//   "A3:1"        A3 for one beat        "r:0.5"  half a beat of rest
//   "A3+C4+E4:4"  a chord for four beats "x"      the instrument's own pitch
//   "C4:1/3@0.6"  a triplet, softer      a token without BEATS lasts as long as the one before
class SynthPattern {
 public:
  struct Event {
    double beat = 0.0;
    double beats = 1.0;
    std::vector<double> frequencies;  // empty: the instrument's own pitch
    double velocity = 1.0;
  };

  // Throws std::invalid_argument describing the first bad token.
  static SynthPattern parse(const std::vector<std::string>& lines, double transpose);

  const std::vector<Event>& events() const { return events_; }
  double beats() const { return beats_; }

 private:
  void addToken(const std::string& token, double transpose);

  std::vector<Event> events_;
  double beats_ = 0.0;
  double lastBeats_ = 1.0;
};

}  // namespace engine
