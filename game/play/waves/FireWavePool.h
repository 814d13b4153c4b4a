// A boss's fire waves, kept for reuse: each wave template the boss lets go
// is cloned the first time it is needed and then handed out again once its
// shots are all done, so a long fight makes no new waves once the sky holds
// as many of each as it ever does at once. A wave that never ends itself
// (no LeaveAreaDestroyer that removes it once empty) could never come back,
// so it is cloned afresh every time, as before; so is a wave whose shots fly
// in groups of their own under it.
#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/play/waves/KeptClones.h"

namespace game {

class FireWavePool {
 public:
  // A wave of template `name` at `position`, woken as a fresh clone would be;
  // nullptr when the name is empty. `keeper` is the boss it goes back to.
  engine::GameObject* Take(engine::GameObject& keeper, std::string_view name, engine::Vec3 position);
  // Destroys the waves not in the sky; those still flying end as unkept waves.
  void Release();

 private:
  engine::GameObject* Make(engine::GameObject& keeper, KeptClones::Kind& kind);

  KeptClones waves_{"FireWaveHold"};
};

}  // namespace game
