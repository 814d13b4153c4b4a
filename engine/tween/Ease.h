// Easing curves: how a tween's progress (0 to 1 over its duration) maps to
// how far its value has come. Some curves overshoot (back, elastic) or bounce.
#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  Flash,
  InFlash,
  OutFlash,
  InOutFlash,
};

// "Use the curve's own default": overshoot 1.70158 for back, amplitude
// 1.70158 for elastic, one flash for the flash curves.
inline constexpr float kEaseDefaultParameter = std::numeric_limits<float>::quiet_NaN();

// The eased value at progress u (0 to 1). `parameter` is the overshoot of the
// back curves, the amplitude of the elastic ones and the flash count of the
// flash ones; the other curves ignore it.
float EvaluateEase(Ease ease, float u, float parameter = kEaseDefaultParameter);

// Every curve with the name scene files write for it ("OutQuad"); hand it to
// a component's enumField for a field of type ease.
const std::vector<std::pair<std::string, Ease>>& EaseNames();
std::string_view EaseName(Ease ease);

}  // namespace engine
