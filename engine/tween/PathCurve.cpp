/*
 * Builds a path from waypoints and answers where it is at a parameter and which parameter belongs
 * to a travelled distance. Build copies the points and fills a table of cumulative lengths at even
 * parameter steps. ParamAtDistance searches that table and PointAt evaluates the result, so the
 * two together give constant speed.
 */
#include "engine/tween/PathCurve.h"

#include <algorithm>

namespace engine {

const std::vector<std::pair<std::string, PathType>>& PathTypeNames() {
  static const std::vector<std::pair<std::string, PathType>> names = {{"Linear", PathType::Linear},
                                                                      {"CatmullRom", PathType::CatmullRom}};
  return names;
}

void PathCurve::Build(const std::vector<Vec3>& waypoints, PathType type, int resolution) {
  type_ = type;
  points_.assign(waypoints.begin(), waypoints.end());
  lengths_.clear();
  length_ = 0;
  // With fewer than two points the length stays 0 and the table empty, which the lookups handle
  // themselves.
  if (points_.size() < 2) return;
  if (type_ == PathType::Linear) BuildLinearTable();
  else BuildSampledTable(std::max(1, resolution));
}

// One entry per waypoint is enough, since each segment is straight and takes an equal share of the
// parameter.
void PathCurve::BuildLinearTable() {
  lengths_.push_back(0);
  for (size_t i = 1; i < points_.size(); ++i) {
    length_ += Distance(points_[i - 1], points_[i]);
    lengths_.push_back(length_);
  }
}

void PathCurve::BuildSampledTable(int resolution) {
  // Even steps of the curve parameter; the spline's speed varies between
  // them, which the lookup then evens out.
  const int samples = static_cast<int>(points_.size()) * resolution;
  lengths_.reserve(static_cast<size_t>(samples) + 1);
  lengths_.push_back(0);
  // PointAt works here because points_ and type_ are already set. Summing straight chords slightly
  // underestimates a curved length; a higher resolution narrows the gap.
  Vec3 previous = PointAt(0);
  for (int i = 1; i <= samples; ++i) {
    Vec3 p = PointAt(static_cast<float>(i) / static_cast<float>(samples));
    length_ += Distance(previous, p);
    lengths_.push_back(length_);
    previous = p;
  }
}

Vec3 PathCurve::Control(int index) const {
  // Open path: the phantom before the first point is the second waypoint,
  // the one after the last point continues the last segment.
  const int last = segmentCount();
  // Needs at least two points, which holds because PointAt returns early for shorter paths.
  if (index < 0) return points_[1];
  if (index > last) return points_[last] + (points_[last] - points_[last - 1]);
  return points_[static_cast<size_t>(index)];
}

// Catmull-Rom between p1 and p2: t = 0 gives exactly p1 and t = 1 exactly p2, while p0 and p3 only
// shape the bend.
Vec3 PathCurve::SplinePoint(int segment, float t) const {
  Vec3 p0 = Control(segment - 1), p1 = Control(segment), p2 = Control(segment + 1), p3 = Control(segment + 2);
  float t2 = t * t, t3 = t2 * t;
  return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}

Vec3 PathCurve::PointAt(float t) const {
  if (points_.empty()) return {};
  const int segments = segmentCount();
  if (segments == 0) return points_[0];
  float scaled = Clamp01(t) * static_cast<float>(segments);
  // Keeps t = 1 in the last segment: three points give scaled 2, so segment 1 with local 1.
  int segment = std::min(segments - 1, static_cast<int>(scaled));
  float local = scaled - static_cast<float>(segment);
  if (type_ == PathType::Linear)
    return Lerp(points_[static_cast<size_t>(segment)], points_[static_cast<size_t>(segment) + 1], local);
  return SplinePoint(segment, local);
}

float PathCurve::ParamAtDistance(float distance) const {
  if (length_ <= 0 || lengths_.size() < 2) return 0;
  distance = Clamp(distance, 0, length_);
  // The first table entry past `distance`, then linear between it and the one before.
  auto it = std::upper_bound(lengths_.begin() + 1, lengths_.end(), distance);
  // No entry lies past the full length, so the path's end is returned.
  if (it == lengths_.end()) return 1;
  size_t i = static_cast<size_t>(it - lengths_.begin());
  float span = lengths_[i] - lengths_[i - 1];
  float local = span > 0 ? (distance - lengths_[i - 1]) / span : 0;
  float steps = static_cast<float>(lengths_.size() - 1);
  // With lengths 0, 1, 4 and distance 2.5, i is 2 and local is 1.5 / 3 = 0.5, giving (1 + 0.5) / 2
  // = 0.75.
  return (static_cast<float>(i - 1) + local) / steps;
}

// Not normalised: its length is that of the last waypoint gap.
Vec3 PathCurve::EndDirection() const {
  if (points_.size() < 2) return {};
  return points_.back() - points_[points_.size() - 2];
}

}  // namespace engine
