#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/Describe.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Enabled cameras in the order they were enabled; the first of the current world is the main one.
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}

}  // namespace

Camera* Camera::main() {
  World* world = World::Current();
  return world ? mainOf(*world) : nullptr;
}

Camera* Camera::mainOf(const World& world) {
  for (Camera* c : Enabled())
    if (&c->gameObject().world() == &world) return c;
  return nullptr;
}

void Camera::Awake() {
  // A camera left at z = 0 would stand in the plane of the world and see
  // nothing; put it where every scene's camera stands.
  Vec3 p = transform().localPosition();
  if (p.z == 0 && !transform().parent()) transform().SetLocalPosition({p.x, p.y, -10});
}

void Camera::OnEnable() { Enabled().push_back(this); }

void Camera::OnDisable() {
  auto& list = Enabled();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

CameraView Camera::view() const {
  Vec3 p = transform().position();
  CameraView v;
  v.position = p.xy();
  v.planeZ = p.z;
  v.orthographicSize = orthographicSize > 0 ? orthographicSize : 6.4f;
  v.aspect = aspect > 0 ? aspect : 1.5f;
  return v;
}

MOONBROOM_DESCRIBE(Camera, Behaviour) {
  MOONBROOM_FIELD(orthographicSize);
  MOONBROOM_FIELD(aspect);
  MOONBROOM_FIELD(backgroundColor);
}

}  // namespace engine
