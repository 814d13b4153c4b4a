// The 2D camera: an orthographic view of the world centred on its object,
// half as many world units high as its orthographic size says. It looks
// along +z from its own z (the camera plane, -10 by convention).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/CameraView.h"

namespace engine {

class World;

class Camera : public Behaviour {
  MOONBROOM_COMPONENT(Camera)
 public:
  float orthographicSize = 6.4f;
  float aspect = 1.5f;
  // Fills the viewport before the world is drawn; the bars around the
  // viewport show a dimmed copy of it.
  static constexpr Color kDefaultBackground{0.10f, 0.07f, 0.19f, 1};
  Color backgroundColor = kDefaultBackground;

  // The first enabled camera of the current world (of `world`), or null.
  static Camera* main();
  static Camera* mainOf(const World& world);

  CameraView view() const;
  Vec2 WorldToDesign(Vec3 world) const { return view().WorldToDesign(world.xy()); }
  Vec3 DesignToWorld(Vec2 design) const { return Vec3(view().DesignToWorld(design), 0); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
