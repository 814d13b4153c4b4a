// A text broken into lines of styled pieces, measured in window pixels and
// ready to draw: each piece is one texture, placed at x within its line.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/RichRun.h"

namespace engine {

struct TextPiece {
  RichRun run;  // the piece's text and style
  float x = 0;  // from the start of its line
  float width = 0;
  float height = 0;
};

struct TextLine {
  std::vector<TextPiece> pieces;
  float y = 0;  // from the top of the block
  float width = 0;
  float height = 0;
  std::string text() const {
    std::string s;
    for (const auto& p : pieces) s += p.run.text;
    return s;
  }
};

struct TextBlock {
  std::vector<TextLine> lines;
  float width = 0;
  float height = 0;
};

}  // namespace engine
