/*
 * Leads the player through three hints in turn: fire, steer, slow. Next moves to the following
 * step and writes its text, while Update waits out the gap, shows the hint and calls Next once the
 * step is done and has been shown long enough. After the last one Next stores that the hints were
 * shown and switches the object off; Start reads that on later levels, and Again restarts the
 * cycle regardless of it.
 */
#include "game/play/ui/FlightHints.h"

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "game/core/StoredKeys.h"
#include "game/play/player/FirePooling.h"
#include "game/play/ui/PlayUIManager.h"

namespace game {
namespace {

// The order counts: Next steps through by adding one, and kOver is both the state before the first
// hint and after the last.
enum Step { kOver = 0, kFire = 1, kSteer = 2, kSlow = 3 };

bool Firing() {
  FirePooling* fire = FirePooling::instance.get();
  return fire && fire->IsInvoking("Firing");
}

bool Playing() {
  PlayUIManager* ui = PlayUIManager::instance.get();
  return ui && ui->PlayPanel && ui->PlayPanel->activeInHierarchy();
}

engine::GameObject* Witch() {
  PlayUIManager* ui = PlayUIManager::instance.get();
  return ui ? ui->PlayerWitch.get() : nullptr;
}

}  // namespace

void FlightHints::Awake() { instance = this; }

void FlightHints::Again() {
  FlightHints* hints = instance.get();
  // Hints already running are left where they are, not started over.
  if (!hints || hints->step_ != kOver) return;
  hints->gameObject().SetActive(true);
  hints->Next();
}

void FlightHints::Start() {
  if (engine::Prefs::GetString(keys::kHintsShown) == keys::kYes) {
    gameObject().SetActive(false);
    return;
  }
  Next();
}

engine::Text* FlightHints::text() const { return GetComponent<engine::Text>(); }

void FlightHints::Update() {
  if (step_ == kOver) return;
  const bool playing = Playing();
  // Out of play neither the gap nor the reading time runs, so a pause does not use them up.
  if (!playing) {
    Show(false);
    return;
  }
  const float dt = engine::Time::unscaledDeltaTime();
  if (gap_ > 0) {
    gap_ -= dt;
    Show(false);
    return;
  }
  Show(true);
  // Steering counts from where the witch is when the hint comes up.
  engine::GameObject* witch = Witch();
  // A shownFor_ of 0 marks the first frame after the gap, so movement during the gap does not
  // count.
  if (shownFor_ == 0 && step_ == kSteer && witch) steerFrom_ = witch->transform().position();
  shownFor_ += dt;
  // Once done stays done: a short burst at 0.5 s is enough, and the fire hint still leaves at 1.5
  // s.
  done_ = done_ || Done();
  if (done_ && shownFor_ >= MinSeconds) Next();
}

// Whether the player is doing what the hint shown asks.
bool FlightHints::Done() const {
  switch (step_) {
    case kFire: return Firing();
    case kSteer: {
      engine::GameObject* witch = Witch();
      return witch && engine::Distance(witch->transform().position(), steerFrom_) >= SteerDistance;
    }
    // Not firing as the hint comes up already counts, so it then leaves after MinSeconds.
    case kSlow: return !Firing();
    default: return false;
  }
}

void FlightHints::Next() {
  step_ = step_ == kSlow ? kOver : step_ + 1;
  done_ = false;
  shownFor_ = 0;
  if (step_ == kOver) {
    engine::Prefs::SetString(keys::kHintsShown, keys::kYes);
    gameObject().SetActive(false);
    return;
  }
  // The first hint comes without a gap, as there is none before it to part from.
  gap_ = step_ == kFire ? 0 : GapSeconds;
  if (engine::Text* t = text()) t->SetText(step_ == kFire ? FireHint : step_ == kSteer ? SteerHint : SlowHint);
}

void FlightHints::Show(bool shown) {
  // Switches the text and not the object, which has to stay active for Update to bring the hint
  // back.
  engine::Text* t = text();
  if (t && t->enabled() != shown) t->SetEnabled(shown);
}

MOONBROOM_DESCRIBE(FlightHints, engine::Behaviour) {
  MOONBROOM_FIELD(FireHint);
  MOONBROOM_FIELD(SteerHint);
  MOONBROOM_FIELD(SlowHint);
  MOONBROOM_FIELD(SteerDistance);
  MOONBROOM_FIELD(MinSeconds);
  MOONBROOM_FIELD(GapSeconds);
  type.readOnly<int>("step", &FlightHints::step);
}

}  // namespace game
