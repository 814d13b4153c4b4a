// A stretch of text in one style, as rich text splits a Text's content.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

struct RichRun {
  std::string text;
  bool bold = false;
  bool italic = false;
  std::optional<int> size;     // design pixels; none: the Text's own size
  std::optional<Color> color;  // none: the Text's own colour

  bool SameStyle(const RichRun& o) const {
    return bold == o.bold && italic == o.italic && size == o.size && color == o.color;
  }
  bool operator==(const RichRun& o) const { return text == o.text && SameStyle(o); }
};

}  // namespace engine
