// The crowd colliders of one layer in one physics step, sorted into square
// cells, so that a box finds the few that may overlap it without looking at
// the rest. Rebuilt every step; its lists keep their room, so a steady step
// allocates nothing.
#pragma once

#include <box2d/b2_collision.h>

#include <cstdint>
#include <vector>

namespace engine {

class CrowdGrid {
 public:
  void Clear() { members_.clear(); }
  // `slot`: what Query hands back for this member.
  void Add(const b2AABB& box, int slot) { members_.push_back({box, slot}); }
  int size() const { return static_cast<int>(members_.size()); }
  // Sorts the members into cells; call after the last Add of the step.
  void Build();

  // Calls visit(slot) once for every member whose box overlaps `box`.
  template <class F>
  void Query(const b2AABB& box, F&& visit) {
    int x0, y0, x1, y1;
    if (members_.empty() || !CellRange(box, x0, y0, x1, y1)) return;
    ++stamp_;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const size_t cell = static_cast<size_t>(y * columns_ + x);
        for (uint32_t i = cellStart_[cell]; i < cellStart_[cell + 1]; ++i) {
          const uint32_t m = inCells_[i];
          if (seen_[m] == stamp_) continue;
          seen_[m] = stamp_;
          if (b2TestOverlap(members_[m].box, box)) visit(members_[m].slot);
        }
      }
  }

 private:
  struct Member {
    b2AABB box;
    int slot;
  };

  // The cells a box covers, clamped to the grid; false when it misses the grid.
  bool CellRange(const b2AABB& box, int& x0, int& y0, int& x1, int& y1) const;

  std::vector<Member> members_;
  std::vector<uint32_t> cellStart_;  // members of cell c: inCells_[cellStart_[c] .. cellStart_[c + 1])
  std::vector<uint32_t> inCells_;
  std::vector<uint32_t> seen_;  // per member: the last query that met it
  uint32_t stamp_ = 0;
  b2Vec2 origin_{0, 0};
  float cell_ = 1;
  int columns_ = 0, rows_ = 0;
};

}  // namespace engine
