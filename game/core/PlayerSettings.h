// The player's comfort settings, read from the stored keys each time they
// are needed, so a change on the settings or pause panel counts at once:
// reduced motion (no camera shake, softer hit flashes, no slow-motion tint)
// and dark outlines round every enemy and boss shot.
#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

class PlayerSettings {
 public:
  static bool ReducedMotion();
  static bool ShotOutlines();
  static void SetReducedMotion(bool on);
  static void SetShotOutlines(bool on);

  // Design pixels of the rim round a shot while outlines are on.
  static constexpr float kShotOutline = 4;
  // Gives the pictures on `shot` itself their rim, or takes it away, as the setting is now.
  static void OutlineShot(engine::GameObject& shot);
  // The same for every enemy and boss shot in the sky.
  static void OutlineAllShots(engine::World& world);
};

}  // namespace game
