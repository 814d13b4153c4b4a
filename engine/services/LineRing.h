// Text lines kept in one ring of characters made once: adding a line copies
// it in and, when the ring is full, drops the oldest lines to make room, so
// keeping a line never allocates. A line longer than the ring keeps its end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LineRing {
 public:
  explicit LineRing(size_t bytes) : capacity_(bytes) {}

  void Add(std::string_view line);
  // The kept lines, oldest first; the ring is empty afterwards.
  std::vector<std::string> Take();
  size_t lineCount() const { return lines_; }

 private:
  static constexpr size_t kLengthBytes = sizeof(unsigned);

  void Put(const char* bytes, size_t n);
  void Get(size_t at, char* out, size_t n) const;
  unsigned LengthAt(size_t at) const;
  void DropOldest();

  size_t capacity_;
  std::vector<char> chars_;  // made on the first line: each line is its length, then its characters
  size_t head_ = 0;          // where the oldest line starts
  size_t used_ = 0;
  size_t lines_ = 0;
};

}  // namespace engine
