#include "engine/tween/RichTextReveal.h"

#include <algorithm>
#include <array>

#include "engine/core/Format.h"
#include "engine/core/Math.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, 4> kTagNames = {"b", "i", "size", "color"};
constexpr std::array<std::string_view, 4> kClosers = {"</b>", "</i>", "</size>", "</color>"};

int TagIndex(std::string_view name) {
  for (size_t i = 0; i < kTagNames.size(); ++i)
    if (kTagNames[i] == name) return static_cast<int>(i);
  return -1;
}

// The same values the text widget accepts: a positive size, a colour as
// "#rrggbb[aa]" or one of its colour names.
bool ValidValue(int tag, std::string_view value) {
  if (tag == 2) {
    int size = 0;
    return ParseInt(value, size) && size > 0;
  }
  static constexpr std::array<std::string_view, 12> kColorNames = {
      "white", "black", "red", "green", "blue", "yellow", "cyan", "magenta", "orange", "grey", "gray", "purple"};
  Color c;
  return ParseColor(value, c) || std::find(kColorNames.begin(), kColorNames.end(), value) != kColorNames.end();
}

// Bytes of the UTF-8 character starting with `lead`.
size_t CharSize(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

bool RichTextReveal::ReadTag(size_t at, size_t& end, Kind& kind, int& tag) const {
  size_t close = text_.find('>', at);
  if (close == std::string::npos) return false;
  std::string_view inner(text_.data() + at + 1, close - at - 1);
  end = close + 1;
  if (!inner.empty() && inner[0] == '/') {
    kind = Kind::Close;
    tag = TagIndex(inner.substr(1));
    return tag >= 0;
  }
  kind = Kind::Open;
  size_t eq = inner.find('=');
  tag = TagIndex(inner.substr(0, eq));
  if (tag < 0) return false;
  if (tag < 2) return eq == std::string_view::npos;  // b and i take no value
  return eq != std::string_view::npos && ValidValue(tag, inner.substr(eq + 1));
}

void RichTextReveal::Parse(std::string_view text) {
  text_.assign(text);
  tokens_.clear();
  for (size_t at = 0; at < text_.size();) {
    size_t end;
    Kind kind;
    int tag;
    if (text_[at] == '<' && ReadTag(at, end, kind, tag)) {
      tokens_.push_back({kind, tag, at, end - at});
      at = end;
      continue;
    }
    size_t size = std::min(CharSize(static_cast<unsigned char>(text_[at])), text_.size() - at);
    tokens_.push_back({Kind::Char, -1, at, size});
    at += size;
  }
  PairTags();
}

void RichTextReveal::PairTags() {
  // As the text widget reads them: a close tag pairs with the nearest open
  // tag of its name, and open tags left between them are not closed in order,
  // so they stay text. Whatever stays unpaired is shown as written.
  stack_.clear();
  std::vector<bool> paired(tokens_.size(), false);
  for (size_t i = 0; i < tokens_.size(); ++i) {
    const Token& t = tokens_[i];
    if (t.kind == Kind::Open) {
      stack_.push_back(i);
      continue;
    }
    if (t.kind != Kind::Close) continue;
    for (size_t k = stack_.size(); k-- > 0;) {
      if (tokens_[stack_[k]].tag != t.tag) continue;
      paired[stack_[k]] = paired[i] = true;
      stack_.resize(k);
      break;
    }
  }
  std::vector<Token> flat;
  flat.reserve(tokens_.size());
  visible_ = 0;
  for (size_t i = 0; i < tokens_.size(); ++i) {
    const Token& t = tokens_[i];
    if (t.kind != Kind::Char && paired[i]) {
      flat.push_back(t);
      continue;
    }
    // Unpaired tag: its characters become plain text.
    for (size_t at = t.begin; at < t.begin + t.size;) {
      size_t size = std::min(CharSize(static_cast<unsigned char>(text_[at])), t.begin + t.size - at);
      flat.push_back({Kind::Char, -1, at, size});
      at += size;
      ++visible_;
    }
  }
  tokens_.swap(flat);
}

void RichTextReveal::AppendPrefix(std::string& out, int k) {
  if (k >= visible_) {
    out += text_;
    return;
  }
  open_.clear();
  int shown = 0;
  for (const Token& t : tokens_) {
    if (shown >= k) break;
    out.append(text_, t.begin, t.size);
    if (t.kind == Kind::Char) ++shown;
    else if (t.kind == Kind::Open) open_.push_back(t.tag);
    else if (!open_.empty()) open_.pop_back();
  }
  for (auto it = open_.rbegin(); it != open_.rend(); ++it) out += kClosers[static_cast<size_t>(*it)];
}

int RichTextReveal::CodePointCount(std::string_view text) {
  int count = 0;
  for (size_t at = 0; at < text.size(); at += CharSize(static_cast<unsigned char>(text[at]))) ++count;
  return count;
}

std::string_view RichTextReveal::CodePointSuffix(std::string_view text, int k) {
  size_t at = 0;
  for (int i = 0; i < k && at < text.size(); ++i) at += CharSize(static_cast<unsigned char>(text[at]));
  return at >= text.size() ? std::string_view{} : text.substr(at);
}

}  // namespace engine
