/*
 * Turns eased progress into a count k of visible characters and hands the setter a text built from
 * the first k of the end text plus a filler. Startup has to run before Apply, since it reads the
 * old text and parses the end text.
 */
#include "engine/tween/TextTween.h"

#include <algorithm>
#include <cmath>

#include "engine/services/Random.h"

namespace engine {

void TextTween::Setup(Getter getter, Setter setter, std::string endText, ScrambleMode scramble) {
  getter_ = std::move(getter);
  setter_ = std::move(setter);
  end_ = std::move(endText);
  scramble_ = scramble;
}

void TextTween::Recycle() {
  getter_ = nullptr;
  setter_ = nullptr;
}

bool TextTween::Startup(GameObject&) {
  start_ = getter_();
  reveal_.Parse(end_);
  // No clamped count equals -1, so the first Apply writes even when k is 0.
  lastCount_ = -1;
  return true;
}

int TextTween::RoundHalfEven(float value) {
  double floor = std::floor(static_cast<double>(value));
  double rest = static_cast<double>(value) - floor;
  long long whole = static_cast<long long>(floor);
  // 2.5 stays 2 and 3.5 becomes 4.
  if (rest > 0.5 || (rest == 0.5 && whole % 2 != 0)) ++whole;
  return static_cast<int>(whole);
}

void TextTween::Apply(GameObject&, float fraction) {
  const int length = reveal_.visibleLength();
  // Overshooting eases leave 0..1, hence the clamp.
  const int k = std::clamp(RoundHalfEven(static_cast<float>(length) * fraction), 0, length);
  // Unscrambled text only changes with the count; scrambled digits change every update.
  if (scramble_ == ScrambleMode::None && k == lastCount_) return;
  lastCount_ = k;
  shown_.clear();
  reveal_.AppendPrefix(shown_, k);
  if (scramble_ == ScrambleMode::Numerals) {
    for (int i = k; i < length; ++i) shown_ += static_cast<char>('0' + Random::RangeInt(0, 10));
  } else if (k < length) {
    shown_ += RichTextReveal::CodePointSuffix(start_, k);
  }
  setter_(shown_);
}

}  // namespace engine
