/*
 * Runs the flicker as a small state machine on one countdown. Awake picks the picture and begins
 * with a rest, Update counts the time down, and Advance changes the colour, chooses the next phase
 * and sets its wait.
 */
#include "game/play/environment/Flickring.h"

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"

namespace game {

using engine::Random;

namespace {
double RestSeconds() { return static_cast<double>(Random::RangeInt(3, 8)); }
double FlashSeconds() { return static_cast<double>(Random::Range(0.05f, 0.2f)); }
}  // namespace

void Flickring::Awake() {
  if (IsImage) image_ = GetComponent<engine::Image>();
  else sprite_ = GetComponent<engine::SpriteRenderer>();
  // Without a picture running_ stays false, so Update does nothing and the error is logged just
  // once.
  if (!image_ && !sprite_) {
    engine::Log::Error("Flickring: '" + gameObject().path() + "' has no " + (IsImage ? "Image" : "SpriteRenderer") +
                       " to flicker");
    return;
  }
  running_ = true;
  phase_ = Phase::Resting;
  left_ = RestSeconds();
}

void Flickring::Update() {
  if (!running_) return;
  // Real time: the flicker goes on behind the pause and game-over panels.
  left_ -= engine::Time::unscaledDeltaTime();
  // A long frame still advances one phase only; the overshoot is dropped when the next wait is
  // set.
  if (left_ <= 1e-9) Advance();
}

// A burst: three flashes of 0.05 to 0.2 s, 0.05 to 0.2 s apart, then a rest.
void Flickring::Advance() {
  if (phase_ == Phase::Lit) {
    ChangeColor(RealColor);
    // The count rose when the flash was lit, so it reads 3 as the third one ends.
    if (flashes_ == kFlashesABurst) {
      flashes_ = 0;
      phase_ = Phase::Resting;
      left_ = RestSeconds();
    } else {
      phase_ = Phase::Between;
      left_ = FlashSeconds();
    }
    return;
  }
  // Reached from a rest and from a gap alike: both end in a flash.
  ChangeColor(FlickeringColor);
  ++flashes_;
  phase_ = Phase::Lit;
  left_ = FlashSeconds();
}

void Flickring::ChangeColor(engine::Color color) {
  if (engine::Image* image = image_.get()) image->color = color;
  if (engine::SpriteRenderer* sprite = sprite_.get()) sprite->color = color;
}

MOONBROOM_DESCRIBE(Flickring, engine::Behaviour) {
  MOONBROOM_FIELD(RealColor);
  MOONBROOM_FIELD(FlickeringColor);
  MOONBROOM_FIELD(IsImage);
}

}  // namespace game
