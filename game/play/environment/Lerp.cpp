/*
 * Start stores the element and its position, Update moves it toward EndPosition, and OnDisable
 * puts the stored position back. Without a RectTransform the stored reference stays empty and the
 * other two do nothing.
 */
#include "game/play/environment/Lerp.h"

#include "engine/core/Describe.h"
#include "engine/services/Log.h"

namespace game {

void Lerp::Start() {
  rect_ = GetComponent<engine::RectTransform>();
  if (!rect_) {
    engine::Log::Error("Lerp: '" + gameObject().path() + "' has no RectTransform to slide");
    return;
  }
  StartPos = rect_->anchoredPosition;
}

void Lerp::Update() {
  engine::RectTransform* rect = rect_.get();
  if (!rect) return;
  // Clamped so that a step cannot overshoot: at 0.1 a gap of 100 shrinks to 90, then 81; at 1 it
  // closes at once.
  float fraction = engine::Clamp01(ReachInTime);
  rect->anchoredPosition = rect->anchoredPosition + (EndPosition - rect->anchoredPosition) * fraction;
}

void Lerp::OnDisable() {
  // Before the first frame there is no start position yet: nothing to undo.
  if (engine::RectTransform* rect = rect_.get()) rect->anchoredPosition = StartPos;
}

MOONBROOM_DESCRIBE(Lerp, engine::Behaviour) {
  MOONBROOM_FIELD(EndPosition);
  MOONBROOM_FIELD(StartPos);
  MOONBROOM_FIELD(ReachInTime);
}

}  // namespace game
