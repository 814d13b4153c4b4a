/*
 * Keeps each line as a length followed by its characters in a circular buffer, where head_ and
 * used_ mark the occupied stretch. Add drops old lines until the new one fits and then appends it;
 * Take copies the lines out from the head, dropping each as it goes.
 */
#include "engine/services/LineRing.h"

#include <algorithm>
#include <cstring>

namespace engine {

void LineRing::Add(std::string_view line) {
  // Also keeps the subtraction below from wrapping round.
  if (capacity_ <= kLengthBytes) return;
  if (chars_.empty()) chars_.resize(capacity_);
  if (line.size() > capacity_ - kLengthBytes) line = line.substr(line.size() - (capacity_ - kLengthBytes));
  const size_t needed = kLengthBytes + line.size();
  while (capacity_ - used_ < needed) DropOldest();
  const auto length = static_cast<unsigned>(line.size());
  Put(reinterpret_cast<const char*>(&length), kLengthBytes);
  Put(line.data(), line.size());
  ++lines_;
}

std::vector<std::string> LineRing::Take() {
  std::vector<std::string> out;
  out.reserve(lines_);
  while (lines_ > 0) {
    const unsigned length = LengthAt(head_);
    std::string line(length, '\0');
    Get((head_ + kLengthBytes) % capacity_, line.data(), length);
    out.push_back(std::move(line));
    DropOldest();
  }
  head_ = 0;
  return out;
}

// At the end of what is in use, wrapping round the ring.
void LineRing::Put(const char* bytes, size_t n) {
  size_t at = (head_ + used_) % capacity_;
  // With capacity 10, at 8 and n 4, two bytes go to 8 and 9 and two to the start.
  const size_t first = std::min(n, capacity_ - at);
  std::memcpy(chars_.data() + at, bytes, first);
  std::memcpy(chars_.data(), bytes + first, n - first);
  used_ += n;
}

void LineRing::Get(size_t at, char* out, size_t n) const {
  const size_t first = std::min(n, capacity_ - at);
  std::memcpy(out, chars_.data() + at, first);
  std::memcpy(out + first, chars_.data(), n - first);
}

unsigned LineRing::LengthAt(size_t at) const {
  // A length may itself straddle the end of the ring, so it is copied bytewise.
  unsigned length = 0;
  Get(at, reinterpret_cast<char*>(&length), kLengthBytes);
  return length;
}

void LineRing::DropOldest() {
  const size_t size = kLengthBytes + LengthAt(head_);
  head_ = (head_ + size) % capacity_;
  used_ -= size;
  --lines_;
}

}  // namespace engine
