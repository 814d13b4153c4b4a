/*
 * Compares the button's press state with the one last shown and, on a change, replaces the running
 * tween with one to the new scale; a held press starts nothing new.
 */
#include "game/menu/PressFeedback.h"

#include "engine/core/Describe.h"
#include "engine/tween/Tweens.h"

namespace game {

void PressFeedback::Awake() { button_ = GetComponent<engine::Button>(); }

void PressFeedback::Update() {
  bool pressed = button_ && button_->pressed() && button_->interactable();
  if (pressed == shownPressed_) return;
  shownPressed_ = pressed;
  float s = pressed ? PressedScale : 1.0f;
  engine::Tweens::Kill(gameObject());
  // Real time: the menu may open with the time scale of a paused game.
  engine::Tweens::ScaleTo(gameObject(), {s, s, 1}, Seconds).SetEase(engine::Ease::OutQuad).SetRealTime();
}

// Without this reset, a button hidden in mid-press would come back shrunk.
void PressFeedback::OnDisable() {
  engine::Tweens::Kill(gameObject());
  shownPressed_ = false;
  transform().SetLocalScale({1, 1, 1});
}

MOONBROOM_DESCRIBE(PressFeedback, engine::Behaviour) {
  MOONBROOM_FIELD(PressedScale);
  MOONBROOM_FIELD(Seconds);
}

}  // namespace game
