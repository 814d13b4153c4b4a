// The automation driver's window-side commands: taps, fingers and keys go to
// the UI and input (filled in by the UI's code), `shot FILE.png` draws the
// current frame and writes it. A World subsystem, so the driver finds it.
// In a headless run the offscreen window for shots is made on the first one
// and is drawn into only for shots, so a run steps the same with or without them.
#pragma once

#include <memory>
#include <string>

#include "engine/app/DriverHooks.h"
#include "engine/core/Subsystem.h"

namespace engine {

class Window;
class World;
struct AppOptions;

class PresentationHooks final : public Subsystem, public DriverHooks {
 public:
  PresentationHooks(World& world, int windowWidth, int windowHeight);
  ~PresentationHooks() override;
  // The world's hooks, added on first use; the shot window takes the
  // command line's --window size.
  static PresentationHooks& Install(World& world, const AppOptions& options);

  // A windowed run draws its shots into its own window.
  void UseWindow(Window* window) { window_ = window; }

  std::string Press(const std::string& path, GameObject& target) override;
  std::string Finger(FingerPhase phase, int id, float x, float y) override;
  std::string Key(bool down, const std::string& name) override;
  std::string Shot(const std::string& file) override;

 private:
  Window* ShotWindow();

  World& world_;
  int width_, height_;
  Window* window_ = nullptr;
  std::unique_ptr<Window> ownWindow_;
};

}  // namespace engine
