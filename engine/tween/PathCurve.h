// The shape of a path tween: straight segments or a Catmull-Rom spline through
// the waypoints, with an arc-length table so the mover can travel it at
// constant speed. The curve parameter t runs 0..1 over the whole path, each
// segment taking an equal share of it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class PathType { Linear, CatmullRom };

// The names scene files write ("CatmullRom"), for a component's enumField.
const std::vector<std::pair<std::string, PathType>>& PathTypeNames();

class PathCurve {
 public:
  // Rebuilds for new waypoints, reusing the buffers of the previous path.
  // `resolution` (at least 1) is the number of length samples per waypoint
  // of a curved path.
  void Build(const std::vector<Vec3>& waypoints, PathType type, int resolution);

  float length() const { return length_; }
  int waypointCount() const { return static_cast<int>(points_.size()); }
  Vec3 PointAt(float t) const;
  // The curve parameter at which the path has covered `distance`.
  float ParamAtDistance(float distance) const;
  // The direction of the final segment, for looking past the end.
  Vec3 EndDirection() const;

 private:
  int segmentCount() const { return static_cast<int>(points_.size()) - 1; }
  Vec3 Control(int index) const;
  Vec3 SplinePoint(int segment, float local) const;
  void BuildLinearTable();
  void BuildSampledTable(int resolution);

  PathType type_ = PathType::Linear;
  std::vector<Vec3> points_;
  // Linear: cumulative length at each waypoint. Curved: cumulative length at
  // each of the even parameter samples.
  std::vector<float> lengths_;
  float length_ = 0;
};

}  // namespace engine
