// What the automation driver needs from the presentation: taps, fingers,
// keys and screenshots. The window and UI code implements it, either handed
// to the Driver or as a World subsystem that also derives from this; without
// it those commands answer "error unavailable". Each method returns the
// whole answer line ("ok", "error not-hit", ...).
#pragma once

#include <string>

namespace engine {

class GameObject;

class DriverHooks {
 public:
  enum class FingerPhase { Down, Move, Up };

  virtual ~DriverHooks() = default;
  // A full finger down and up on the centre of the UI element at `path`
  // (already found: `target`).
  virtual std::string Press(const std::string& path, GameObject& target) = 0;
  // A finger event at design pixels.
  virtual std::string Finger(FingerPhase phase, int id, float x, float y) = 0;
  virtual std::string Key(bool down, const std::string& name) = 0;
  // Writes the current frame to `file` (a .png).
  virtual std::string Shot(const std::string& file) = 0;
};

}  // namespace engine
