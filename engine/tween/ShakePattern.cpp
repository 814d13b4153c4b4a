/*
 * Precomputes a shake as a list of points, each with the progress at which it is reached, and
 * answers lookups by interpolating between neighbours. Build has to run first; before it, OffsetAt
 * returns zero. The random draws all happen in Build, so repeated lookups at one progress agree.
 */
#include "engine/tween/ShakePattern.h"

#include <algorithm>
#include <cmath>

#include "engine/services/Random.h"

namespace engine {

void ShakePattern::Build(float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
  const int n = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
  offsets_.resize(static_cast<size_t>(n));
  ends_.resize(static_cast<size_t>(n));

  // With fade out, later swings last longer ((i + 1) shares) and reach less far.
  float total = 0;
  for (int i = 0; i < n; ++i) total += fadeOut ? static_cast<float>(i + 1) : 1.0f;
  float elapsed = 0;
  float angle = Random::Range(0, 360);
  for (int i = 0; i < n; ++i) {
    elapsed += fadeOut ? static_cast<float>(i + 1) : 1.0f;
    // With fade out and four points the shares are 1, 2, 3, 4 of 10, so the ends are 0.1, 0.3, 0.6
    // and 1.
    ends_[static_cast<size_t>(i)] = elapsed / total;
    if (i == n - 1) {
      offsets_[static_cast<size_t>(i)] = {};
      break;
    }
    float magnitude = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(n) : 1.0f;
    float r = angle * kDeg2Rad;
    offsets_[static_cast<size_t>(i)] = {std::cos(r) * strength.x * magnitude, std::sin(r) * strength.y * magnitude, 0};
    // Swings to the opposite side, off by at most `randomness` degrees.
    angle = angle - 180 + Random::Range(-randomness, randomness);
  }
  ends_.back() = 1;
}

Vec3 ShakePattern::OffsetAt(float f) const {
  if (offsets_.empty() || f <= 0 || f >= 1) return {};
  // The first end beyond f; an f exactly on an end opens the next swing at the same point.
  auto it = std::upper_bound(ends_.begin(), ends_.end(), f);
  size_t i = static_cast<size_t>(it - ends_.begin());
  if (i >= offsets_.size()) return {};
  float begin = i == 0 ? 0 : ends_[i - 1];
  Vec3 from = i == 0 ? Vec3{} : offsets_[i - 1];
  float span = ends_[i] - begin;
  float local = span > 0 ? (f - begin) / span : 1;
  return Lerp(from, offsets_[i], local);
}

}  // namespace engine
