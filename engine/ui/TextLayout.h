// Breaks styled runs into lines: at line breaks, and at spaces when a line
// would grow past the wrap width (0: never). A word wider than the whole
// width gets a line of its own. Spaces at a wrap are dropped.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/ui/RichRun.h"
#include "engine/ui/TextBlock.h"

namespace engine {

class TextLayout {
 public:
  // Window pixels: the width of a text in a style, the height of a line in it.
  using Measure = std::function<float(std::string_view text, const RichRun& style)>;
  using LineHeight = std::function<float(const RichRun& style)>;

  static TextBlock Lay(const std::vector<RichRun>& runs, float wrapWidth, const Measure& measure,
                       const LineHeight& lineHeight);

 private:
  struct Word {
    RichRun run;
    bool space = false;
    bool lineBreak = false;
  };
  static std::vector<Word> Words(const std::vector<RichRun>& runs);
  static void Finish(TextLine& line, const Measure& measure, const LineHeight& lineHeight);
};

}  // namespace engine
