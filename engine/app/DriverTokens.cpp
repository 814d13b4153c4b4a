/*
 * Cuts a command line into words from left to right with a single cursor, pos_, which every read
 * moves forward. TryWord reports the end of the line as an empty optional, and Word turns that
 * into an error. The line is only viewed, so its text must outlive the tokens.
 */
#include "engine/app/DriverTokens.h"

#include "engine/app/DriverError.h"

namespace engine {
namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }
}  // namespace

void DriverTokens::SkipSpaces() {
  while (pos_ < line_.size() && IsSpace(line_[pos_])) ++pos_;
}

bool DriverTokens::AtEnd() {
  SkipSpaces();
  return pos_ >= line_.size();
}

// Expects pos_ on the opening quote and leaves it just past the closing one. A backslash before n
// gives a line break; before any other character it gives that character.
std::string DriverTokens::Quoted() {
  std::string out;
  for (++pos_; pos_ < line_.size(); ++pos_) {
    char c = line_[pos_];
    if (c == '"') {
      ++pos_;
      return out;
    }
    if (c == '\\' && pos_ + 1 < line_.size()) {
      char next = line_[++pos_];
      out += next == 'n' ? '\n' : next;
    } else {
      out += c;
    }
  }
  throw DriverError("unterminated quote");
}

std::optional<std::string> DriverTokens::TryWord() {
  if (AtEnd()) return std::nullopt;
  if (line_[pos_] == '"') return Quoted();
  size_t start = pos_;
  while (pos_ < line_.size() && !IsSpace(line_[pos_])) ++pos_;
  return std::string(line_.substr(start, pos_ - start));
}

std::string DriverTokens::Word(std::string_view what) {
  auto word = TryWord();
  if (!word) throw DriverError("missing " + std::string(what));
  return *word;
}

std::string DriverTokens::Rest() {
  if (AtEnd()) return {};
  size_t start = pos_;
  if (line_[pos_] == '"') {
    std::string quoted = Quoted();
    if (AtEnd()) return quoted;
    // So "a b" in quotes gives a b, while "a" b keeps its quotes.
    pos_ = start;  // more follows the quotes: the value is the raw text
  }
  size_t end = line_.size();
  while (end > start && IsSpace(line_[end - 1])) --end;
  pos_ = line_.size();
  return std::string(line_.substr(start, end - start));
}

void DriverTokens::ExpectEnd() {
  if (!AtEnd()) throw DriverError("unexpected '" + std::string(line_.substr(pos_)) + "'");
}

}  // namespace engine
