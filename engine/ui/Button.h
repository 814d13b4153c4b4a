// A button: a finger down and up on it clicks it, which makes its onClick
// calls (data bindings) and runs its code listeners. Its picture is its
// target graphic (the Image on the same object unless set); while pressed
// that image is tinted by pressedColor (or shows pressedSprite), and while
// not interactable by disabledColor (or disabledSprite). A button that is
// not interactable ignores fingers but still keeps them from what is below.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiBinding.h"

namespace engine {

class Button : public Behaviour, public PointerHandler {
  MOONBROOM_COMPONENT(Button)
 public:
  Ref<Image> targetGraphic;
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  std::string pressedSprite;
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  std::string disabledSprite;
  std::vector<UiBinding> onClick;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  bool pressed() const { return pressed_; }
  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  // What a tap does: every binding, then every listener, in order.
  void Click();

  void Awake() override;
  void OnDisable() override;
  bool acceptsFingers() const override { return interactable_; }
  void OnPointerDown(const FingerEvent& event) override;
  void OnPointerUp(const FingerEvent& event, bool over) override;
  void OnPointerClick(const FingerEvent& event) override;

 private:
  void ApplyLook();

  bool interactable_ = true;
  bool pressed_ = false;
  std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
