// A text in its rectangle: font, size (design pixels), colour, alignment,
// an outline or a drop shadow, line wrapping at the rectangle's width, and
// rich text (<b>, <i>, <size=N>, <color=#rrggbb>). It is rendered at the
// window's real scale, and laid out again only when its content, style or
// the scale changes.
#pragma once

#include <string>

#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAlignment.h"
#include "engine/ui/TextBlock.h"

namespace engine {

class Text : public Graphic {
  MOONBROOM_COMPONENT(Text)
 public:
  std::string font = "Comfortaa-Bold";
  int fontSize = 48;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool outline = false;
  Color outlineColor{0.11f, 0.06f, 0.19f, 1};
  bool shadow = false;
  Color shadowColor{0, 0, 0, 0.5f};
  bool richText = true;
  bool wrap = true;
  // An unwrapped line too wide for its rectangle is drawn smaller, to fit
  // (a label whose text varies: a price, a balance, "Upgraded").
  bool shrinkToFit = false;

  const std::string& text() const { return text_; }
  void SetText(const std::string& text);
  // A number as the player reads it: at most two decimals, no trailing zeros
  // (a slider's value shown beside it).
  void SetNumber(float value);
  // Bumped each time the content really changes.
  unsigned long long version() const { return version_; }

  void Draw(Renderer& renderer, const UiRect& rect) override;
  // The lines as they would be drawn at `scale` window pixels per design
  // pixel into a rectangle `wrapWidth` window pixels wide (0: no wrapping).
  const TextBlock& Layout(float scale, float wrapWidth) { return Layout(fontSize, scale, wrapWidth); }

 private:
  // The same at a base size other than fontSize (a shrunk line).
  const TextBlock& Layout(int size, float scale, float wrapWidth);
  int FittedSize(float scale, float width);
  TextStyle StyleFor(const RichRun& run, int size) const;
  static int PixelSize(const RichRun& run, int size, float scale);
  int BoldOffset(int pixelSize) const;
  void DrawLine(Renderer& r, const TextLine& line, float x, float y, float scale, int size);

  std::string text_;
  unsigned long long version_ = 0;
  // What the cached layout was made from.
  struct LayoutKey {
    unsigned long long version = ~0ull;
    bool rich = false;
    std::string font;
    int size = 0;
    float scale = 0, wrap = -1;
    bool operator==(const LayoutKey&) const = default;
  } layoutKey_;
  TextBlock block_;
  using FitKey = LayoutKey;  // its `wrap` holds the room the line must fit
  FitKey fitKey_;
  int fittedSize_ = 0;
};

}  // namespace engine
