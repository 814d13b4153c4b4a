/*
 * Keeps a slider's value fitted to its range and mirrors it onto the anchors of the fill and
 * handle. The public setters and finger positions meet in Set, which fits the number, stops if
 * nothing changed, and otherwise stores it, moves the visuals and then notifies. Until Awake has
 * run, Notify sends nothing, but values and visuals are already kept up to date.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/Describe.h"
#include "engine/ui/UiFrame.h"

namespace engine {

void Slider::Awake() {
  awake_ = true;
  UpdateVisuals();
}

// std::nearbyint rounds in the default mode, to nearest with halves to even.
float Slider::Fit(float v) const {
  float fitted = Clamp(v, min_, max_);
  return whole_ ? std::nearbyint(fitted) : fitted;
}

void Slider::Set(float v, bool notify) {
  float fitted = Fit(v);
  if (fitted == value_) return;
  value_ = fitted;
  UpdateVisuals();
  if (notify) Notify();
}

void Slider::SetMinValue(float v) {
  min_ = v;
  Set(value_, true);
  // Set returns early when the value still fits, yet its place in the range has moved: 5 in 0..10
  // sits at 0.5, but at 0.375 once the minimum is 2.
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  max_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
  whole_ = whole;
  Set(value_, true);
}

void Slider::Notify() {
  if (!awake_) return;
  float v = value_;
  // Copies, because a call may add listeners or edit the bindings while the loops run. The saved v
  // gives each receiver the same number even if an earlier one sets the slider again.
  std::vector<UiValueBinding> bindings = onValueChanged;
  std::vector<std::function<void(float)>> listeners = listeners_;
  for (const UiValueBinding& b : bindings) b.Invoke(v);
  for (const auto& l : listeners) l(v);
}

// An empty or inverted range gives 0 instead of a division by zero.
float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

bool Slider::vertical() const {
  return direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
}

bool Slider::reversed() const {
  return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  auto axis = [this](Vec2& v) -> float& { return vertical() ? v.y : v.x; };
  if (RectTransform* fill = fillRect.get()) {
    // Just the slider's own axis is written. At n = 0.25 the fill spans 0 to 0.25, or 0.75 to 1
    // when reversed.
    axis(fill->anchorMin) = reversed() ? 1 - n : 0;
    axis(fill->anchorMax) = reversed() ? 1 : n;
  }
  if (RectTransform* handle = handleRect.get()) {
    float at = reversed() ? 1 - n : n;
    axis(handle->anchorMin) = at;
    axis(handle->anchorMax) = at;
  }
}

// The finger's place along the area the handle (or else the fill) moves in.
void Slider::SetFromFinger(Vec2 p) {
  const GameObject* area = &gameObject();
  if (RectTransform* r = handleRect ? handleRect.get() : fillRect.get())
    if (Transform* parent = r->transform().parent()) area = &parent->gameObject();
  std::optional<UiFrame> frame = UiFrame::Of(*area);
  if (!frame) return;
  UiRect rect = frame->designRect();
  // Finger y grows downward, so a vertical slider measures from the lower edge: y 100, h 200 and a
  // finger at 250 give (300 - 250) / 200 = 0.25. An area without size gives 0.
  float t =
      vertical() ? (rect.h > 0 ? (rect.y + rect.h - p.y) / rect.h : 0) : (rect.w > 0 ? (p.x - rect.x) / rect.w : 0);
  t = Clamp01(t);
  if (reversed()) t = 1 - t;
  SetValue(min_ + t * (max_ - min_));
}

MOONBROOM_DESCRIBE(Slider, Behaviour) {
  type.property<float>("minValue", &Slider::minValue, &Slider::SetMinValue);
  type.property<float>("maxValue", &Slider::maxValue, &Slider::SetMaxValue);
  type.property<bool>("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers);
  type.property<float>("value", &Slider::value, &Slider::SetValue);
  type.property<bool>("interactable", &Slider::interactable, &Slider::SetInteractable);
  MOONBROOM_FIELD(fillRect);
  MOONBROOM_FIELD(handleRect);
  type.enumField("direction", &Slider::direction,
                 {{"LeftToRight", SliderDirection::LeftToRight},
                  {"RightToLeft", SliderDirection::RightToLeft},
                  {"BottomToTop", SliderDirection::BottomToTop},
                  {"TopToBottom", SliderDirection::TopToBottom}});
  MOONBROOM_FIELD(onValueChanged);
}

}  // namespace engine
