// Reading a rich text as the player sees it: b, i, size and color tags do not
// count as characters, and a tag without its partner is shown as plain text.
// Cuts the text after k visible characters keeping the tags whole and closing
// those still open, so a partly revealed text is still well formed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class RichTextReveal {
 public:
  // Splits `text` into characters and tags; reuses the buffers.
  void Parse(std::string_view text);
  int visibleLength() const { return visible_; }
  // Appends the first k visible characters of the parsed text to `out`.
  void AppendPrefix(std::string& out, int k);
  // The number of characters (code points) of a plain text.
  static int CodePointCount(std::string_view text);
  // The rest of a plain text from character `k` on.
  static std::string_view CodePointSuffix(std::string_view text, int k);

 private:
  enum class Kind { Char, Open, Close };
  struct Token {
    Kind kind;
    int tag;  // index into the tag names, for Open and Close
    size_t begin, size;
  };
  bool ReadTag(size_t at, size_t& end, Kind& kind, int& tag) const;
  void PairTags();

  std::string text_;
  std::vector<Token> tokens_;
  std::vector<size_t> stack_;
  std::vector<int> open_;
  int visible_ = 0;
};

}  // namespace engine
