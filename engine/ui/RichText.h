// Splits a text with <b>, <i>, <size=N> and <color=#rrggbb|name> tags into
// styled runs. A tag only counts when it is closed by its partner in the
// right nesting; an unclosed or stray tag stays in the text as it was typed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/RichRun.h"

namespace engine {

class RichText {
 public:
  static std::vector<RichRun> Parse(std::string_view text);
  // The text with its working tags taken out (what the player reads).
  static std::string Plain(std::string_view text);

 private:
  struct Token;
  static bool ReadTag(std::string_view body, Token& t);
  static std::vector<Token> Tokenise(std::string_view text);
  static void MatchPairs(std::vector<Token>& tokens);
};

}  // namespace engine
