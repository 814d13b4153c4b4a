// The enemies' shots still flying when a level is won threaten no one any
// more: they stop touching anything and fade out in a moment of real time
// instead of crossing the level-complete panel. A pooled shot goes back to
// its pool whole, with its look and its collider as they were.
#pragma once

namespace engine {
class World;
}

namespace game {

void FadeOutLeftoverShots(engine::World& world, float seconds);

}  // namespace game
