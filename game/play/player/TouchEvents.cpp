#include "game/play/player/TouchEvents.h"

#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "game/play/player/FirePooling.h"
#include "game/play/ui/PlayUIManager.h"

namespace game {

using engine::FingerPhase;

void TouchEvents::OnEnable() { engine::InputSystem::Of(gameObject().world()).AddListener(*this); }

void TouchEvents::OnDisable() {
  engine::InputSystem::Of(gameObject().world()).RemoveListener(*this);
  fireHeld_ = false;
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
  control.phase = held ? FingerPhase::Began : FingerPhase::Ended;
  OnFinger(control);
}

bool TouchEvents::InPlay() {
  PlayUIManager* ui = PlayUIManager::instance.get();
  return !ui || !ui->PlayPanel || ui->PlayPanel->activeInHierarchy();
}

void TouchEvents::OnFinger(const engine::FingerEvent& event) {
  if (event.overUI || event.phase == FingerPhase::Moved) return;
  FirePooling* fire = FirePooling::instance.get();
  if (!fire) return;
  if (event.phase == FingerPhase::Began) fire->StartFiring();
  else fire->OnUp();
}

MOONBROOM_DESCRIBE(TouchEvents, engine::Behaviour) {}

}  // namespace game
