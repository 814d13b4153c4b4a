/*
 * Start schedules Expire by name, using the same string under which the method is registered
 * below.
 */
#include "engine/render/Lifetime.h"

#include "engine/core/Describe.h"
#include "engine/core/World.h"

namespace engine {

void Lifetime::Start() { Invoke("Expire", seconds); }

void Lifetime::Expire() {
  // The object survives, so it can be activated again.
  if (switchOff) gameObject().SetActive(false);
  else gameObject().world().Destroy(gameObject());
}

MOONBROOM_DESCRIBE(Lifetime, Behaviour) {
  MOONBROOM_FIELD(seconds);
  type.method("Expire", &Lifetime::Expire);
}

}  // namespace engine
