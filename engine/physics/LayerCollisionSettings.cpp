/*
 * Feeds the configured pairs into the layer matrix shared by every World; the changed version
 * makes PhysicsSystem refilter at its next step.
 */
#include "engine/physics/LayerCollisionSettings.h"

#include <cmath>

#include "engine/core/Describe.h"
#include "engine/physics/Physics2D.h"
#include "engine/services/Log.h"

namespace engine {

void LayerCollisionSettings::Awake() {
  for (Vec2 pair : ignoredPairs) {
    // The layers arrive as floats, so 2.9999 must round to 3 where a cast would give 2.
    int a = static_cast<int>(std::lround(pair.x)), b = static_cast<int>(std::lround(pair.y));
    if (a < 0 || b < 0 || a >= Physics2D::kLayerCount || b >= Physics2D::kLayerCount) {
      Log::Error("LayerCollisionSettings on '" + gameObject().path() + "': no layer pair " + FormatVec(pair));
      continue;
    }
    Physics2D::IgnoreLayerCollision(a, b, true);
  }
}

MOONBROOM_DESCRIBE(LayerCollisionSettings, Behaviour) { MOONBROOM_FIELD(ignoredPairs); }

}  // namespace engine
