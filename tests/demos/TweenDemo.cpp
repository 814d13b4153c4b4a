/*
 * Starts four independent shows at once: three endless tweens on child objects and a two-step
 * caption on the component itself. The caption steps are chained by completion calls: the reveal
 * ends in CaptionShown, which starts the count, and that ends in CountShown. A missing child costs
 * only its own show.
 */
#include "tests/demos/TweenDemo.h"

#include "engine/core/Describe.h"
#include "engine/core/Transform.h"
#include "engine/services/Log.h"
#include "engine/tween/Tweens.h"

namespace engine {

MOONBROOM_DESCRIBE(TweenDemo, Behaviour) {
  MOONBROOM_FIELD(Caption);
  MOONBROOM_FIELD(CaptionText);
  MOONBROOM_FIELD(CountTo);
  MOONBROOM_FIELD(FlyerPath);
  MOONBROOM_FIELD(FlyerSeconds);
  MOONBROOM_FIELD(CaptionsShown);
  MOONBROOM_FIELD(CountsShown);
  type.method("CaptionShown", &TweenDemo::CaptionShown);
  type.method("CountShown", &TweenDemo::CountShown);
}

GameObject* TweenDemo::Child(const char* name) const {
  Transform* t = transform().Find(name);
  if (!t) Log::Warn("TweenDemo on '" + gameObject().path() + "' has no child " + name);
  return t ? &t->gameObject() : nullptr;
}

void TweenDemo::Start() {
  StartFlyer();
  StartPulse();
  StartShaker();
  StartCaption();
}

void TweenDemo::StartFlyer() {
  GameObject* flyer = Child("Flyer");
  if (!flyer || FlyerPath.empty()) return;
  // Start on the first point so each restart of the loop is seamless.
  std::vector<Vec3> loop = FlyerPath;
  // The first point is added again to close the curve: the five default points become six, ending
  // back at (4, 2, 0).
  loop.push_back(FlyerPath.front());
  flyer->transform().SetPosition(FlyerPath.front());
  Tweens::MovePath(*flyer, loop, FlyerSeconds, PathType::CatmullRom, PathMode::SideScroller2D)
      .SetLookAhead(0.01f)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Restart);
}

void TweenDemo::StartPulse() {
  // Yoyo plays every second loop backwards, so a full breath out and back takes 1.6 seconds.
  if (GameObject* pulse = Child("Pulse"))
    Tweens::ScaleTo(*pulse, {1.4f, 1.4f, 1}, 0.8f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

void TweenDemo::StartShaker() {
  if (GameObject* shaker = Child("Shaker")) Tweens::ShakeScale(*shaker, 0.75f, 0.3f).SetLoops(-1, LoopType::Yoyo);
}

void TweenDemo::StartCaption() {
  // The callbacks hold a Ref and test it on each call, instead of relying on a bare this pointer.
  Ref<TweenDemo> self = this;
  Tweens::Text(
      gameObject(), [self] { return self ? self->Caption : std::string(); },
      [self](const std::string& s) {
        if (self) self->Caption = s;
      },
      CaptionText, 2)
      .SetEase(Ease::Linear)
      .OnComplete(*this, "CaptionShown");
}

// Runs by name when the reveal completes. The tween works on text, so CountTo is turned into a
// string first, and the count replaces the caption in the same field.
void TweenDemo::CaptionShown() {
  ++CaptionsShown;
  Log::Info("TweenDemo: caption shown");
  Ref<TweenDemo> self = this;
  Tweens::Text(
      gameObject(), [self] { return self ? self->Caption : std::string(); },
      [self](const std::string& s) {
        if (self) self->Caption = s;
      },
      std::to_string(CountTo), 1, ScrambleMode::Numerals)
      .OnComplete(*this, "CountShown");
}

void TweenDemo::CountShown() {
  ++CountsShown;
  Log::Info("TweenDemo: count shown");
}

}  // namespace engine
