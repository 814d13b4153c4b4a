#include "game/play/player/TouchEvents.h"

#include <algorithm>

#include "engine/core/Describe.h"
#include "engine/input/Input.h"
#include "game/play/player/FirePooling.h"
#include "game/play/ui/PlayUIManager.h"

namespace game {

using engine::FingerPhase;

void TouchEvents::OnDisable() {
  fingers_.clear();
  fireHeld_ = false;
}

void TouchEvents::Update() {
  ReadFingers();
  ReadFireControl();
}

// The input keeps the latest event of each finger for the frame, and a lifted
// finger stays listed until the next frame's input; fingers are followed by
// id for as long as they are listed.
void TouchEvents::ReadFingers() {
  const auto& listed = engine::Input::fingers();
  std::erase_if(fingers_, [&listed](const Finger& f) {
    return std::none_of(listed.begin(), listed.end(), [&f](const engine::FingerEvent& e) { return e.id == f.id; });
  });
  for (const engine::FingerEvent& finger : listed) {
    auto known = std::find_if(fingers_.begin(), fingers_.end(), [&finger](const Finger& f) { return f.id == finger.id; });
    if (known == fingers_.end()) {
      fingers_.push_back({finger.id, false});
      // New this frame: it went down, even if it has moved or been lifted since.
      engine::FingerEvent down = finger;
      down.phase = FingerPhase::Began;
      Follow(fingers_.back(), down);
      if (finger.phase == FingerPhase::Ended) Follow(fingers_.back(), finger);
    } else {
      Follow(*known, finger);
    }
  }
}

// A lifted finger listed again without being lifted is a new press of the same id.
void TouchEvents::Follow(Finger& known, const engine::FingerEvent& latest) {
  bool lifted = latest.phase == FingerPhase::Ended;
  if (known.down == !lifted) return;
  known.down = !lifted;
  engine::FingerEvent event = latest;
  event.phase = lifted ? FingerPhase::Ended : FingerPhase::Began;
  OnFinger(event);
}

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
