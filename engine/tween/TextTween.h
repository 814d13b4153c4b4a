// Reveals a text from left to right: the first k visible characters of the
// end text, then either the rest of the old text or random digits standing
// in for the characters still to come.
#pragma once

#include <functional>
#include <string>

#include "engine/tween/RichTextReveal.h"
#include "engine/tween/TweenAction.h"

namespace engine {

enum class ScrambleMode { None, Numerals };

class TextTween final : public TweenAction {
 public:
  static constexpr TweenActionKind kKind = TweenActionKind::Text;
  using Getter = std::function<std::string()>;
  using Setter = std::function<void(const std::string&)>;

  void Setup(Getter getter, Setter setter, std::string endText, ScrambleMode scramble);
  TweenActionKind kind() const override { return kKind; }
  bool Startup(GameObject& target) override;
  void Apply(GameObject& target, float fraction) override;
  void Recycle() override;

  // Half-way counts go to the even neighbour, as the player's text does.
  static int RoundHalfEven(float value);

 private:
  Getter getter_;
  Setter setter_;
  std::string end_, start_, shown_;
  RichTextReveal reveal_;
  ScrambleMode scramble_ = ScrambleMode::None;
  int lastCount_ = -1;
};

}  // namespace engine
