/*
 * Keeps a button's look in step with its state and passes clicks on. Each change of interactable_
 * or pressed_ is followed by ApplyLook, which sets the state tint and sprite on the target image
 * and leaves the image's own colour and sprite alone.
 */
#include "engine/ui/Button.h"

#include "engine/core/Describe.h"

namespace engine {

void Button::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Image>();
  ApplyLook();
}

void Button::OnDisable() {
  // Otherwise a button disabled under a finger would still look pressed when enabled again.
  pressed_ = false;
  ApplyLook();
}

void Button::SetInteractable(bool interactable) {
  interactable_ = interactable;
  if (!interactable) pressed_ = false;
  ApplyLook();
}

void Button::ApplyLook() {
  Image* image = targetGraphic.get();
  if (!image) return;
  // Tested first, so the disabled look wins over the pressed one.
  if (!interactable_) {
    image->SetStateTint(disabledColor);
    image->SetStateSprite(disabledSprite);
  } else if (pressed_) {
    image->SetStateTint(pressedColor);
    image->SetStateSprite(pressedSprite);
  } else {
    // Back to the default tint and no state sprite, so the image shows its own picture.
    image->SetStateTint({});
    image->SetStateSprite({});
  }
}

void Button::OnPointerDown(const FingerEvent&) {
  pressed_ = true;
  ApplyLook();
}

void Button::OnPointerUp(const FingerEvent&, bool) {
  pressed_ = false;
  ApplyLook();
}

void Button::OnPointerClick(const FingerEvent&) { Click(); }

void Button::Click() {
  // A call may switch the button off or destroy it: work from copies.
  std::vector<UiBinding> bindings = onClick;
  std::vector<std::function<void()>> listeners = listeners_;
  for (const UiBinding& b : bindings) b.Invoke();
  for (const auto& l : listeners) l();
}

MOONBROOM_DESCRIBE(Button, Behaviour) {
  // Goes through the setter so that a new value also updates the look.
  type.property<bool>("interactable", &Button::interactable, &Button::SetInteractable);
  MOONBROOM_FIELD(targetGraphic);
  MOONBROOM_FIELD(pressedColor);
  type.asset("pressedSprite", &Button::pressedSprite, "picture");
  MOONBROOM_FIELD(disabledColor);
  type.asset("disabledSprite", &Button::disabledSprite, "picture");
  MOONBROOM_FIELD(onClick);
}

}  // namespace engine
