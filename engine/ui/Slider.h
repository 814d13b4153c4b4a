// A value between minValue and maxValue, shown by a fill (stretched from the
// start to the value) and a handle (at the value), set by a finger that goes
// down on the slider and drags along it. Whatever sets it, the value is
// clamped to the range and then, with wholeNumbers, rounded half to even;
// changing the range or the mode applies that again. onValueChanged calls
// (and code listeners) run only when the stored value really changes.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SliderDirection.h"
#include "engine/ui/UiValueBinding.h"

namespace engine {

class Slider : public Behaviour, public PointerHandler {
  MOONBROOM_COMPONENT(Slider)
 public:
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  std::vector<UiValueBinding> onValueChanged;

  float value() const { return value_; }
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  float minValue() const { return min_; }
  void SetMinValue(float v);
  float maxValue() const { return max_; }
  void SetMaxValue(float v);
  bool wholeNumbers() const { return whole_; }
  void SetWholeNumbers(bool whole);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  // 0 at minValue, 1 at maxValue.
  float normalizedValue() const;
  void AddListener(std::function<void(float)> listener) { listeners_.push_back(std::move(listener)); }

  void Awake() override;
  bool acceptsFingers() const override { return interactable_; }
  void OnPointerDown(const FingerEvent& event) override { SetFromFinger(event.position); }
  void OnPointerDrag(const FingerEvent& event) override { SetFromFinger(event.position); }

 private:
  void Set(float value, bool notify);
  float Fit(float value) const;
  void Notify();
  void UpdateVisuals();
  void SetFromFinger(Vec2 designPosition);
  bool vertical() const;
  bool reversed() const;

  float value_ = 0, min_ = 0, max_ = 1;
  bool whole_ = false;
  bool interactable_ = true;
  bool awake_ = false;  // no calls go out while the slider is still being loaded
  std::vector<std::function<void(float)>> listeners_;
};

}  // namespace engine
