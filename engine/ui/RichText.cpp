/*
 * Parses rich text in three passes. Tokenise cuts it into text and possible tags, MatchPairs marks
 * the tags that have a partner, and Parse walks the tokens with a stack of styles to build the
 * runs. The passes must run in this order, since Parse treats an unmatched tag as plain text.
 * Plain uses the same parse, so both agree on which tags count.
 */
#include "engine/ui/RichText.h"

#include <string>

#include "engine/core/Format.h"

namespace engine {

// A tag keeps its raw characters so that it can go back into the text if it finds no partner.
struct RichText::Token {
  enum class Kind { Text, Bold, Italic, Size, Color } kind = Kind::Text;
  bool closing = false;
  bool matched = false;
  std::string raw;  // the characters as typed
  int size = 0;
  Color color{};
};

namespace {

// Names match exactly, in lower case; `out` is left alone when none fits.
bool NamedColor(std::string_view name, Color& out) {
  struct Named {
    const char* name;
    Color color;
  };
  static const Named table[] = {
      {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},         {"red", {1, 0, 0, 1}},
      {"green", {0, 0.5f, 0, 1}},      {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
      {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},       {"orange", {1, 0.65f, 0, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"purple", {0.5f, 0, 0.5f, 1}},
  };
  for (const Named& n : table)
    if (name == n.name) {
      out = n.color;
      return true;
    }
  return false;
}

}  // namespace

// Reads what is between "<" and ">" as a tag; false when it is not one.
bool RichText::ReadTag(std::string_view body, Token& t) {
  bool closing = !body.empty() && body[0] == '/';
  if (closing) body.remove_prefix(1);
  std::string_view name = body.substr(0, body.find('='));
  // For "size=20" the name is "size" and the value "20". "size=" also has an empty value but still
  // counts as having one, which is why hasValue is kept apart.
  std::string_view value = body.size() > name.size() ? body.substr(name.size() + 1) : std::string_view{};
  bool hasValue = body.size() > name.size();
  t.closing = closing;
  if (name == "b" && !hasValue) t.kind = Token::Kind::Bold;
  else if (name == "i" && !hasValue) t.kind = Token::Kind::Italic;
  else if (name == "size" && (closing ? !hasValue : ParseInt(value, t.size) && t.size > 0)) t.kind = Token::Kind::Size;
  else if (name == "color" && (closing ? !hasValue : ParseColor(value, t.color) || NamedColor(value, t.color)))
    t.kind = Token::Kind::Color;
  else return false;
  // Refuses "color" and "color=" whatever the colour parser makes of an empty string.
  if (t.kind == Token::Kind::Color && !closing && value.empty()) return false;
  return true;
}

std::vector<RichText::Token> RichText::Tokenise(std::string_view text) {
  std::vector<Token> tokens;
  auto addText = [&](std::string_view s) {
    // Neighbouring pieces of text share one token.
    if (tokens.empty() || tokens.back().kind != Token::Kind::Text) tokens.push_back({});
    tokens.back().raw += s;
  };
  size_t i = 0;
  while (i < text.size()) {
    size_t close = text[i] == '<' ? text.find('>', i) : std::string_view::npos;
    Token tag;
    if (close != std::string_view::npos && ReadTag(text.substr(i + 1, close - i - 1), tag)) {
      tag.raw = std::string(text.substr(i, close - i + 1));
      tokens.push_back(std::move(tag));
      i = close + 1;
    } else {
      // Searching from i + 1 guarantees progress when the "<" at i starts no tag. In "<<b>" the
      // first "<" becomes text and the next round reads the bold tag.
      size_t next = text.find('<', i + 1);
      addText(text.substr(i, next == std::string_view::npos ? std::string_view::npos : next - i));
      i = next == std::string_view::npos ? text.size() : next;
    }
  }
  return tokens;
}

// A closing tag matches the nearest open tag of its kind; open tags left
// between them are not closed in order, so they stay text.
void RichText::MatchPairs(std::vector<Token>& tokens) {
  // Indices of opening tags still waiting for a partner, innermost last.
  std::vector<size_t> open;
  for (size_t i = 0; i < tokens.size(); ++i) {
    Token& t = tokens[i];
    if (t.kind == Token::Kind::Text) continue;
    if (!t.closing) {
      open.push_back(i);
      continue;
    }
    for (size_t k = open.size(); k-- > 0;) {
      if (tokens[open[k]].kind != t.kind) continue;
      tokens[open[k]].matched = t.matched = true;
      // Drops the matched tag and those opened after it. In "<b><i>x</b></i>" the "</b>" removes
      // both entries, so "</i>" finds nothing: the result is a bold "<i>x" followed by a plain
      // "</i>".
      open.resize(k);
      break;
    }
  }
}

std::vector<RichRun> RichText::Parse(std::string_view text) {
  std::vector<Token> tokens = Tokenise(text);
  MatchPairs(tokens);
  std::vector<RichRun> runs;
  std::vector<RichRun> styles{RichRun{}};  // the style stack; text is unused
  auto add = [&](const std::string& s) {
    if (s.empty()) return;
    // Text in an unchanged style extends the last run, so "a<b></b>c" gives the single run "ac".
    if (!runs.empty() && runs.back().SameStyle(styles.back())) runs.back().text += s;
    else runs.push_back(styles.back()), runs.back().text = s;
  };
  for (const Token& t : tokens) {
    if (t.kind == Token::Kind::Text || !t.matched) {
      add(t.raw);
    } else if (t.closing) {
      // Matched pairs are properly nested, so the top style belongs to this tag; the base style at
      // the bottom must stay, as add reads the top.
      if (styles.size() > 1) styles.pop_back();
    } else {
      // Starts from the enclosing style, so a size inside bold text stays bold.
      RichRun s = styles.back();
      if (t.kind == Token::Kind::Bold) s.bold = true;
      if (t.kind == Token::Kind::Italic) s.italic = true;
      if (t.kind == Token::Kind::Size) s.size = t.size;
      if (t.kind == Token::Kind::Color) s.color = t.color;
      styles.push_back(s);
    }
  }
  return runs;
}

std::string RichText::Plain(std::string_view text) {
  std::string out;
  for (const RichRun& r : Parse(text)) out += r.text;
  return out;
}

}  // namespace engine
