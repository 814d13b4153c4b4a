#include "game/play/environment/Flickring.h"

#include "engine/core/Describe.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"

namespace game {

using engine::Random;
using engine::WaitForSecondsRealtime;

void Flickring::Awake() {
  if (IsImage) image_ = GetComponent<engine::Image>();
  else sprite_ = GetComponent<engine::SpriteRenderer>();
  if (!image_ && !sprite_) {
    engine::Log::Error("Flickring: '" + gameObject().path() + "' has no " + (IsImage ? "Image" : "SpriteRenderer") +
                       " to flicker");
    return;
  }
  StartCoroutine("FlickerCo");
}

void Flickring::ChangeColor(engine::Color color) {
  if (engine::Image* image = image_.get()) image->color = color;
  if (engine::SpriteRenderer* sprite = sprite_.get()) sprite->color = color;
}

engine::Routine Flickring::FlickerCo() {
  // Real-time waits: the flicker goes on behind the pause and game-over panels.
  for (;;) {
    co_await WaitForSecondsRealtime{static_cast<double>(Random::RangeInt(3, 8))};
    for (int flash = 0; flash < 3; ++flash) {
      if (flash > 0) co_await WaitForSecondsRealtime{Random::Range(0.05f, 0.2f)};
      ChangeColor(FlickeringColor);
      co_await WaitForSecondsRealtime{Random::Range(0.05f, 0.2f)};
      ChangeColor(RealColor);
    }
  }
}

MOONBROOM_DESCRIBE(Flickring, engine::Behaviour) {
  MOONBROOM_FIELD(RealColor);
  MOONBROOM_FIELD(FlickeringColor);
  MOONBROOM_FIELD(IsImage);
  type.routine("FlickerCo", &Flickring::FlickerCo);
}

}  // namespace game
