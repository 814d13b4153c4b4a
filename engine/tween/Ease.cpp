/*
 * Turns linear progress into eased progress. EvaluateEase picks the formula by enum value, fills
 * in a default parameter where the curve takes one and calls a small stateless helper. Many in-out
 * forms stretch u to w = 2u, run the in shape at half height up to the middle and the out shape
 * after it. The name table at the end links each curve to its text form.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {
namespace {

constexpr float kBackOvershoot = 1.70158f;
constexpr float kTwoPi = 2 * kPi;

// NaN marks an unset parameter because it equals no number, not even itself; 0 therefore remains a
// value the caller can pass.
float Param(float parameter, float fallback) { return std::isnan(parameter) ? fallback : parameter; }

// The curves whose in, out and in-out forms are built from one "in" curve.
float InPower(float u, int power) {
  float r = 1;
  for (int i = 0; i < power; ++i) r *= u;
  return r;
}
// The in curve turned half round, 1 - (1 - u)^power: u = 0.5 with power 3 gives 1 - 0.125 = 0.875.
float OutPower(float u, int power) {
  float v = 1 - u;
  float r = 1;
  for (int i = 0; i < power; ++i) r *= v;
  return 1 - r;
}
// With power 3, u = 0.25 gives 0.5 * 0.5^3 = 0.0625 and u = 0.75 gives 0.5 + 0.5 * 0.875 = 0.9375.
float InOutPower(float u, int power) {
  float w = 2 * u;
  if (w < 1) return 0.5f * InPower(w, power);
  return 0.5f + 0.5f * OutPower(w - 1, power);
}

float OutQuad(float u) { return -u * (u - 2); }
float InOutQuad(float u) {
  float w = 2 * u;
  if (w < 1) return 0.5f * w * w;
  // The falling parabola joins the first half at 0.5 when w = 1 and ends at 1 when w = 2; u = 0.75
  // gives 0.875.
  return -0.5f * ((w - 1) * (w - 3) - 1);
}

// The power alone would start at 2^-10, about 0.001, so the end point is returned exactly. OutExpo
// has the same gap at u = 1.
float InExpo(float u) { return u == 0 ? 0 : std::pow(2.0f, 10 * (u - 1)); }
float OutExpo(float u) { return u == 1 ? 1 : 1 - std::pow(2.0f, -10 * u); }
float InOutExpo(float u) {
  if (u == 0) return 0;
  if (u == 1) return 1;
  float w = 2 * u;
  if (w < 1) return 0.5f * std::pow(2.0f, 10 * (w - 1));
  return 0.5f * (2 - std::pow(2.0f, -10 * (w - 1)));
}

// The max keeps the root from turning into NaN when u lies slightly outside 0 to 1.
float InCirc(float u) { return 1 - std::sqrt(std::max(0.0f, 1 - u * u)); }
float OutCirc(float u) { return std::sqrt(std::max(0.0f, 1 - (u - 1) * (u - 1))); }
float InOutCirc(float u) {
  float w = 2 * u;
  if (w < 1) return 0.5f * InCirc(w);
  return 0.5f + 0.5f * OutCirc(w - 1);
}

// Dips below 0 before rising: u = 0.5 with the default overshoot gives 0.25 * (1.35079 - 1.70158),
// about -0.088.
float InBack(float u, float s) { return u * u * ((s + 1) * u - s); }
float OutBack(float u, float s) {
  float v = u - 1;
  return v * v * ((s + 1) * v + s) + 1;
}
float InOutBack(float u, float s) {
  // Each half is drawn at half height, which would halve the overshoot. The larger s makes up for
  // it: the default then dips 0.20 at full height, so 0.10 after halving.
  s *= 1.525f;
  float w = 2 * u;
  if (w < 1) return 0.5f * (w * w * ((s + 1) * w - s));
  w -= 2;
  return 0.5f * (w * w * ((s + 1) * w + s) + 2);
}

// Elastic: a decaying sine of the given amplitude and period (fractions of
// the duration). An amplitude below 1 cannot reach the end points, so it is raised to 1.
float ElasticShift(float& amplitude, float period) {
  if (amplitude < 1) {
    amplitude = 1;
    // A quarter period is what the formula below gives for amplitude 1. Below 1 the arcsine would
    // have no real result. The raised amplitude goes back to the caller through the reference.
    return period / 4;
  }
  // Picks the shift at which amplitude * sin(shift * 2 pi / period) is 1, so the curve meets its
  // end value. Amplitude 1.70158 and period 0.3 give about 0.03.
  return period / kTwoPi * std::asin(1 / amplitude);
}
float InElastic(float u, float a) {
  if (u <= 0) return 0;
  if (u >= 1) return 1;
  const float p = 0.3f;
  float s = ElasticShift(a, p);
  float v = u - 1;
  return -(a * std::pow(2.0f, 10 * v) * std::sin((v - s) * kTwoPi / p));
}
float OutElastic(float u, float a) {
  // The sine has not fully died out at the far end of its decay, so both end points are returned
  // exactly.
  if (u <= 0) return 0;
  if (u >= 1) return 1;
  const float p = 0.3f;
  float s = ElasticShift(a, p);
  return a * std::pow(2.0f, -10 * u) * std::sin((u - s) * kTwoPi / p) + 1;
}
float InOutElastic(float u, float a) {
  if (u <= 0) return 0;
  if (u >= 1) return 1;
  const float p = 0.45f;
  float s = ElasticShift(a, p);
  // v runs from -1 to 1 and the swing is widest in the middle, where both branches meet at 0.5.
  float v = 2 * u - 1;
  if (v < 0) return -0.5f * (a * std::pow(2.0f, 10 * v) * std::sin((v - s) * kTwoPi / p));
  return a * std::pow(2.0f, -10 * v) * std::sin((v - s) * kTwoPi / p) * 0.5f + 1;
}

// Four parabolas that meet at height 1, with low points at 0, 0.75, 0.9375 and 0.984375. For u =
// 0.5 the second one applies: 7.5625 * 0.04545^2 + 0.75, about 0.766.
float OutBounce(float u) {
  constexpr float k = 7.5625f, d = 2.75f;
  if (u < 1 / d) return k * u * u;
  if (u < 2 / d) {
    u -= 1.5f / d;
    return k * u * u + 0.75f;
  }
  if (u < 2.5f / d) {
    u -= 2.25f / d;
    return k * u * u + 0.9375f;
  }
  u -= 2.625f / d;
  return k * u * u + 0.984375f;
}
// The out curve turned half round, so the small bounces come first: u = 0.5 gives 1 - 0.766 =
// 0.234.
float InBounce(float u) { return 1 - OutBounce(1 - u); }
float InOutBounce(float u) {
  if (u < 0.5f) return InBounce(2 * u) * 0.5f;
  return OutBounce(2 * u - 1) * 0.5f + 0.5f;
}

// Flash: n equal steps, alternately rising 0 -> 1 and falling 1 -> 0, each
// shaped by `shape`. An even count therefore ends where it started.
float Flashes(float u, float count, float (*shape)(float)) {
  // The count is rounded and at least 1. With 3 steps, u = 0.4 scales to 1.2, which is step 1 at
  // 0.2; odd steps fall, so a linear shape gives 0.8.
  int n = std::max(1, static_cast<int>(std::lround(count)));
  if (u <= 0) return 0;
  if (u >= 1) return n % 2 == 1 ? 1.0f : 0.0f;
  float scaled = u * static_cast<float>(n);
  // Rounding can bring the product up to n for u just below 1; the limit keeps it in the last
  // step.
  int step = std::min(n - 1, static_cast<int>(scaled));
  float local = shape(scaled - static_cast<float>(step));
  return step % 2 == 0 ? local : 1 - local;
}
float Identity(float u) { return u; }
float InQuadShape(float u) { return u * u; }

}  // namespace

// Progress is not clamped here, so Linear hands back values outside 0 to 1 unchanged.
float EvaluateEase(Ease ease, float u, float parameter) {
  switch (ease) {
    case Ease::Linear: return u;
    case Ease::InSine: return 1 - std::cos(u * kPi / 2);
    case Ease::OutSine: return std::sin(u * kPi / 2);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * u) - 1);
    case Ease::InQuad: return u * u;
    case Ease::OutQuad: return OutQuad(u);
    case Ease::InOutQuad: return InOutQuad(u);
    case Ease::InCubic: return InPower(u, 3);
    case Ease::OutCubic: return OutPower(u, 3);
    case Ease::InOutCubic: return InOutPower(u, 3);
    case Ease::InQuart: return InPower(u, 4);
    case Ease::OutQuart: return OutPower(u, 4);
    case Ease::InOutQuart: return InOutPower(u, 4);
    case Ease::InQuint: return InPower(u, 5);
    case Ease::OutQuint: return OutPower(u, 5);
    case Ease::InOutQuint: return InOutPower(u, 5);
    case Ease::InExpo: return InExpo(u);
    case Ease::OutExpo: return OutExpo(u);
    case Ease::InOutExpo: return InOutExpo(u);
    case Ease::InCirc: return InCirc(u);
    case Ease::OutCirc: return OutCirc(u);
    case Ease::InOutCirc: return InOutCirc(u);
    case Ease::InElastic: return InElastic(u, Param(parameter, kBackOvershoot));
    case Ease::OutElastic: return OutElastic(u, Param(parameter, kBackOvershoot));
    case Ease::InOutElastic: return InOutElastic(u, Param(parameter, kBackOvershoot));
    case Ease::InBack: return InBack(u, Param(parameter, kBackOvershoot));
    case Ease::OutBack: return OutBack(u, Param(parameter, kBackOvershoot));
    case Ease::InOutBack: return InOutBack(u, Param(parameter, kBackOvershoot));
    case Ease::InBounce: return InBounce(u);
    case Ease::OutBounce: return OutBounce(u);
    case Ease::InOutBounce: return InOutBounce(u);
    case Ease::Flash: return Flashes(u, Param(parameter, 1), Identity);
    case Ease::InFlash: return Flashes(u, Param(parameter, 1), InQuadShape);
    case Ease::OutFlash: return Flashes(u, Param(parameter, 1), OutQuad);
    case Ease::InOutFlash: return Flashes(u, Param(parameter, 1), InOutQuad);
  }
  // Reached only by a value that is not one of the enumerators, which is then treated as linear.
  return u;
}

const std::vector<std::pair<std::string, Ease>>& EaseNames() {
  // Built once, on the first call. A new curve needs a row here as well as a case above, or
  // EaseName returns "?" for it.
  static const std::vector<std::pair<std::string, Ease>> names = {
      {"Linear", Ease::Linear},
      {"InSine", Ease::InSine},
      {"OutSine", Ease::OutSine},
      {"InOutSine", Ease::InOutSine},
      {"InQuad", Ease::InQuad},
      {"OutQuad", Ease::OutQuad},
      {"InOutQuad", Ease::InOutQuad},
      {"InCubic", Ease::InCubic},
      {"OutCubic", Ease::OutCubic},
      {"InOutCubic", Ease::InOutCubic},
      {"InQuart", Ease::InQuart},
      {"OutQuart", Ease::OutQuart},
      {"InOutQuart", Ease::InOutQuart},
      {"InQuint", Ease::InQuint},
      {"OutQuint", Ease::OutQuint},
      {"InOutQuint", Ease::InOutQuint},
      {"InExpo", Ease::InExpo},
      {"OutExpo", Ease::OutExpo},
      {"InOutExpo", Ease::InOutExpo},
      {"InCirc", Ease::InCirc},
      {"OutCirc", Ease::OutCirc},
      {"InOutCirc", Ease::InOutCirc},
      {"InElastic", Ease::InElastic},
      {"OutElastic", Ease::OutElastic},
      {"InOutElastic", Ease::InOutElastic},
      {"InBack", Ease::InBack},
      {"OutBack", Ease::OutBack},
      {"InOutBack", Ease::InOutBack},
      {"InBounce", Ease::InBounce},
      {"OutBounce", Ease::OutBounce},
      {"InOutBounce", Ease::InOutBounce},
      {"Flash", Ease::Flash},
      {"InFlash", Ease::InFlash},
      {"OutFlash", Ease::OutFlash},
      {"InOutFlash", Ease::InOutFlash},
  };
  return names;
}

std::string_view EaseName(Ease ease) {
  // The returned view points into the static table, not at a temporary.
  for (const auto& [name, e] : EaseNames())
    if (e == ease) return name;
  return "?";
}

}  // namespace engine
