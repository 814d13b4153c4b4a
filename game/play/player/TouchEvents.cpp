#include "game/play/player/TouchEvents.h"

#include <vector>

#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "game/play/player/FirePooling.h"
#include "game/play/ui/PlayUIManager.h"

namespace game {

using engine::FingerPhase;

namespace {
// The fire key or button acts as a finger of its own, never the mouse's (0).
constexpr int kFireControlId = -1;
}  // namespace

void TouchEvents::OnEnable() { engine::InputSystem::Of(gameObject().world()).AddListener(*this); }

void TouchEvents::OnDisable() {
  engine::InputSystem::Of(gameObject().world()).RemoveListener(*this);
  fireHeld_ = false;
  firingFingers_.clear();
}

void TouchEvents::Update() { ReadFireControl(); }

// The key has no interface to be over, so it only starts the fire in play:
// held down behind the pause or game-over panel it must not unfreeze the game.
void TouchEvents::ReadFireControl() {
  bool held = engine::Input::FireHeld();
  if (held == fireHeld_) return;
  if (held && !InPlay()) return;
  fireHeld_ = held;
  engine::FingerEvent control;
  control.id = kFireControlId;
  control.phase = held ? FingerPhase::Began : FingerPhase::Ended;
  OnFinger(control);
}

bool TouchEvents::InPlay() {
  PlayUIManager* ui = PlayUIManager::instance.get();
  return !ui || !ui->PlayPanel || ui->PlayPanel->activeInHierarchy();
}

// A finger that started the fire always ends it when lifted, wherever it
// lands: lifted over the pause panel it would otherwise leave the witch firing
// by herself once the play resumes.
void TouchEvents::OnFinger(const engine::FingerEvent& event) {
  if (event.phase == FingerPhase::Moved) return;
  const bool firingFinger = std::erase(firingFingers_, event.id) > 0;
  if (event.phase == FingerPhase::Began) {
    if (event.overUI) return;
    firingFingers_.push_back(event.id);
    if (FirePooling* fire = FirePooling::instance.get()) fire->StartFiring();
    return;
  }
  if (event.overUI && !firingFinger) return;
  if (FirePooling* fire = FirePooling::instance.get()) fire->OnUp();
}

MOONBROOM_DESCRIBE(TouchEvents, engine::Behaviour) {}

}  // namespace game
