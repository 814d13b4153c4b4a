/*
 * Splits styled runs into words, spaces and line breaks, then fills lines up to the wrap width.
 * Lay holds spaces back until a word follows, so they are dropped where a line ends. Each line
 * passes through Finish, which joins pieces of equal style and sets the final positions and sizes.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace engine {

std::vector<TextLayout::Word> TextLayout::Words(const std::vector<RichRun>& runs) {
  std::vector<Word> words;
  for (const RichRun& run : runs) {
    size_t i = 0;
    const std::string& s = run.text;
    while (i < s.size()) {
      Word w{run, false, false};
      if (s[i] == '\n') {
        w.lineBreak = true;
        w.run.text.clear();
        ++i;
      } else {
        // Takes the longest stretch of just spaces or just other characters, so "a  b" gives three
        // words, the middle one holding both spaces.
        bool space = s[i] == ' ';
        size_t end = i;
        while (end < s.size() && s[end] != '\n' && (s[end] == ' ') == space) ++end;
        w.space = space;
        w.run.text = s.substr(i, end - i);
        i = end;
      }
      words.push_back(std::move(w));
    }
  }
  return words;
}

// Joins neighbouring pieces of one style (one texture each) and measures the line.
void TextLayout::Finish(TextLine& line, const Measure& measure, const LineHeight& lineHeight) {
  std::vector<TextPiece> merged;
  for (TextPiece& p : line.pieces) {
    if (!merged.empty() && merged.back().run.SameStyle(p.run)) merged.back().run.text += p.run.text;
    else merged.push_back(std::move(p));
  }
  line.pieces = std::move(merged);
  line.width = 0;
  line.height = 0;
  // The joined text is measured afresh, replacing the x, width and height the pieces were given
  // during wrapping.
  for (TextPiece& p : line.pieces) {
    p.x = line.width;
    p.width = measure(p.run.text, p.run);
    p.height = lineHeight(p.run);
    line.width += p.width;
    line.height = std::max(line.height, p.height);
  }
}

TextBlock TextLayout::Lay(const std::vector<RichRun>& runs, float wrapWidth, const Measure& measure,
                          const LineHeight& lineHeight) {
  TextBlock block;
  std::vector<Word> words = Words(runs);
  TextLine line;
  std::vector<TextPiece> pendingSpaces;
  float width = 0, pendingWidth = 0;
  // An empty text has no words, but the last breakLine still makes one line, which takes its
  // height from this style.
  RichRun lastStyle = runs.empty() ? RichRun{} : runs.front();
  auto breakLine = [&] {
    Finish(line, measure, lineHeight);
    if (line.pieces.empty()) line.height = lineHeight(lastStyle);
    line.y = block.height;
    block.height += line.height;
    block.width = std::max(block.width, line.width);
    block.lines.push_back(std::move(line));
    // The old line was moved from, so it is reset before reuse.
    line = {};
    pendingSpaces.clear();
    width = pendingWidth = 0;
  };
  for (Word& w : words) {
    lastStyle = w.run;
    if (w.lineBreak) {
      breakLine();
      continue;
    }
    float ww = measure(w.run.text, w.run);
    if (w.space) {
      pendingSpaces.push_back({w.run, 0, ww, 0});
      pendingWidth += ww;
      continue;
    }
    // With a wrap width of 100, a line of 60, a space of 10 and a word of 40 make 110, so the word
    // starts a new line and the space is dropped. An empty line never breaks here, which lets an
    // overlong word through.
    if (wrapWidth > 0 && !line.pieces.empty() && width + pendingWidth + ww > wrapWidth) breakLine();
    for (TextPiece& s : pendingSpaces) line.pieces.push_back(std::move(s));
    width += pendingWidth + ww;
    pendingSpaces.clear();
    pendingWidth = 0;
    line.pieces.push_back({w.run, 0, ww, 0});
  }
  // Spaces before the first word of a line still count; trailing ones do not show.
  breakLine();
  return block;
}

}  // namespace engine
