/*
 * Turns a string into styled textures placed inside a rectangle. Draw picks a base size, gets
 * lines of pieces from Layout, and DrawLine fetches and tints a texture for each piece. Layout and
 * FittedSize each keep one cached result under a key that includes version_, so a change of text
 * has to go through SetText to be noticed. Sizes are design pixels until PixelSize applies the
 * scale; widths and positions are window pixels.
 */
#include "engine/ui/Text.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Describe.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace engine {
namespace {

// How far along the free space a line or block sits: 0 start, 0.5 centre, 1 end.
float HorizontalShare(TextAlignment a) {
  // Both shares rely on the enum's order, three columns to a row: MiddleRight is 5, so column 2
  // gives 1 here and row 1 gives 0.5 in VerticalShare.
  int column = static_cast<int>(a) % 3;
  return static_cast<float>(column) * 0.5f;
}

float VerticalShare(TextAlignment a) {
  int row = static_cast<int>(a) / 3;
  return static_cast<float>(row) * 0.5f;
}

}  // namespace

void Text::SetText(const std::string& text) {
  // Setting the same text again leaves both cached results valid.
  if (text == text_) return;
  text_ = text;
  ++version_;
}

void Text::SetNumber(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
  // 2.50 becomes "2.5"; 100.00 loses its zeros only down to "100.", and then the point, so the
  // zeros of 100 survive.
  std::string s = buffer;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  // A tiny negative such as -0.001 prints as "-0.00" and would otherwise read "-0".
  SetText(s == "-0" ? "0" : s);
}

// A run's own size replaces the base size, so shrinking the base leaves <size=N> runs as they are.
int Text::PixelSize(const RichRun& run, int size, float scale) {
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(run.size.value_or(size)) * scale)));
}

// Bold is drawn twice, this many pixels apart.
int Text::BoldOffset(int pixelSize) const { return std::max(1, static_cast<int>(std::lround(pixelSize * 0.04f))); }

// The returned block is the cache itself: a later call with another key overwrites it.
const TextBlock& Text::Layout(int size, float scale, float wrapWidth) {
  LayoutKey key{version_, richText, font, size, scale, wrapWidth};
  if (key == layoutKey_) return block_;
  layoutKey_ = key;
  std::vector<RichRun> runs;
  if (richText) {
    runs = RichText::Parse(text_);
  } else {
    runs.emplace_back();
    runs.back().text = text_;
  }
  FontMetrics& metrics = FontMetrics::Shared();
  auto measure = [&](std::string_view s, const RichRun& run) {
    int px = PixelSize(run, size, scale);
    // The second copy of bold text sticks out to the right, so its offset counts as width: 2
    // pixels at size 50.
    return metrics.Width(font, px, s) + (run.bold ? static_cast<float>(BoldOffset(px)) : 0.0f);
  };
  auto lineHeight = [&](const RichRun& run) { return metrics.LineHeight(font, PixelSize(run, size, scale)); };
  block_ = TextLayout::Lay(runs, wrapWidth, measure, lineHeight);
  return block_;
}

// The largest size up to fontSize at which the line fits `width` window
// pixels; worked out again only when the text, its style or the room changes.
int Text::FittedSize(float scale, float width) {
  FitKey key{version_, richText, font, fontSize, scale, width};
  if (key == fitKey_) return fittedSize_;
  fitKey_ = key;
  int size = fontSize;
  // Scales the size by room over width and measures again, as rounding makes the result inexact:
  // 48 drawn 300 wide for 200 gives 32. Taking at least 1 off makes each try smaller. With no room
  // the size stays at fontSize.
  for (int tries = 0; tries < 8 && width > 0; ++tries) {
    float drawn = Layout(size, scale, 0).width;
    if (drawn <= width || size <= 1) break;
    size = std::max(1, std::min(size - 1, static_cast<int>(static_cast<float>(size) * width / drawn)));
  }
  fittedSize_ = size;
  return size;
}

TextStyle Text::StyleFor(const RichRun& run, int size) const {
  TextStyle s;
  s.font = font;
  s.size = run.size.value_or(size);
  Color c = run.color.value_or(drawColor());
  s.color = {c.r, c.g, c.b, 1};  // alpha goes in the tint, so a fade needs no new texture
  s.outline = outline;
  s.outlineColor = outlineColor;
  s.shadow = shadow;
  s.shadowColor = shadowColor;
  return s;
}

void Text::Draw(Renderer& r, const UiRect& rect) {
  if (text_.empty()) return;
  const Viewport& v = r.viewport();
  if (v.scale() <= 0) return;
  UiRect w = rect.ToWindow(v);
  const int size = shrinkToFit && !wrap ? FittedSize(v.scale(), w.w) : fontSize;
  const TextBlock* block = &Layout(size, v.scale(), wrap ? w.w : 0);
  // A block taller than its rectangle has negative free space: 100 in 60, centred, starts 20 above
  // the top.
  float top = w.y + (w.h - block->height) * VerticalShare(alignment);
  for (const TextLine& line : block->lines)
    DrawLine(r, line, w.x + (w.w - line.width) * HorizontalShare(alignment), top + line.y, v.scale(), size);
}

void Text::DrawLine(Renderer& r, const TextLine& line, float x, float y, float scale, int size) {
  for (const TextPiece& p : line.pieces) {
    TextStyle style = StyleFor(p.run, size);
    TextureView tex = r.Text(p.run.text, style);
    if (!tex) continue;
    // The renderer pads the glyphs by the outline on the left and top.
    float pad = outline ? std::max(1.0f, std::round(static_cast<float>(style.outlineWidth) * scale)) : 0.0f;
    // A coloured run fades with the whole text: 0.5 of its own under 0.5 gives 0.25. Other runs
    // take the text's alpha once.
    float alpha = (p.run.color ? p.run.color->a : 1.0f) * drawColor().a;
    Color tint{1, 1, 1, alpha};
    // Pieces of different heights share the line's bottom edge: a 40 high piece in a 60 high line
    // starts 20 down.
    float px = x + p.x - pad, py = y + (line.height - p.height) - pad;
    auto w = static_cast<float>(tex.width), h = static_cast<float>(tex.height);
    r.Draw(tex, px, py, w, h, 0, false, false, tint);
    if (p.run.bold)
      r.Draw(tex, px + static_cast<float>(BoldOffset(PixelSize(p.run, size, scale))), py, w, h, 0, false, false, tint);
  }
}

MOONBROOM_DESCRIBE(Text, Graphic) {
  // Goes through the setter so that a new value also bumps version_.
  type.property<std::string>("text", &Text::text, &Text::SetText);
  type.asset("font", &Text::font, "font");
  MOONBROOM_FIELD(fontSize);
  type.enumField("alignment", &Text::alignment,
                 {{"UpperLeft", TextAlignment::UpperLeft},
                  {"UpperCenter", TextAlignment::UpperCenter},
                  {"UpperRight", TextAlignment::UpperRight},
                  {"MiddleLeft", TextAlignment::MiddleLeft},
                  {"MiddleCenter", TextAlignment::MiddleCenter},
                  {"MiddleRight", TextAlignment::MiddleRight},
                  {"LowerLeft", TextAlignment::LowerLeft},
                  {"LowerCenter", TextAlignment::LowerCenter},
                  {"LowerRight", TextAlignment::LowerRight}});
  MOONBROOM_FIELD(outline);
  MOONBROOM_FIELD(outlineColor);
  MOONBROOM_FIELD(shadow);
  MOONBROOM_FIELD(shadowColor);
  MOONBROOM_FIELD(richText);
  MOONBROOM_FIELD(wrap);
  MOONBROOM_FIELD(shrinkToFit);
  type.method("SetText", &Text::SetText);
  type.method("SetNumber", &Text::SetNumber);
}

}  // namespace engine
