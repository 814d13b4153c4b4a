#include "engine/physics/CrowdGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// About two shots across: a box looks at a few cells, a cell holds a few members.
constexpr float kCellSide = 1.0f;
// Members spread wider than this many cells get larger cells instead.
constexpr int kMostCellsAcross = 128;
constexpr size_t kRoomForMembers = 1024;

int CellOf(float v, float origin, float cell, int count) {
  return std::clamp(static_cast<int>(std::floor((v - origin) / cell)), 0, count - 1);
}

}  // namespace

void CrowdGrid::Build() {
  if (members_.empty()) return;
  if (cellStart_.capacity() == 0) {
    // Room for the widest grid and a busy screen at once, so a crowd that
    // grows or spreads during play does not grow the lists frame after frame.
    cellStart_.reserve(static_cast<size_t>(kMostCellsAcross * kMostCellsAcross) + 1);
    members_.reserve(std::max<size_t>(members_.size(), kRoomForMembers));
    seen_.reserve(kRoomForMembers);
    inCells_.reserve(kRoomForMembers * 4);
  }
  b2AABB bounds = members_.front().box;
  for (const Member& m : members_) bounds.Combine(m.box);
  const b2Vec2 extent = bounds.upperBound - bounds.lowerBound;
  cell_ = std::max(kCellSide, std::max(extent.x, extent.y) / kMostCellsAcross);
  origin_ = bounds.lowerBound;
  columns_ = std::min(kMostCellsAcross, static_cast<int>(extent.x / cell_) + 1);
  rows_ = std::min(kMostCellsAcross, static_cast<int>(extent.y / cell_) + 1);
  cellStart_.assign(static_cast<size_t>(columns_ * rows_) + 1, 0);
  // Counted, then placed: each member in every cell its box covers.
  auto forCells = [&](const Member& m, auto&& each) {
    int x0, y0, x1, y1;
    CellRange(m.box, x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) each(static_cast<size_t>(y * columns_ + x));
  };
  for (const Member& m : members_) forCells(m, [&](size_t c) { ++cellStart_[c + 1]; });
  for (size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
  inCells_.resize(cellStart_.back());
  // cellStart_[c] runs ahead while cell c is filled, then is put back below.
  for (uint32_t i = 0; i < members_.size(); ++i)
    forCells(members_[i], [&](size_t c) { inCells_[cellStart_[c]++] = i; });
  for (size_t c = cellStart_.size() - 1; c > 0; --c) cellStart_[c] = cellStart_[c - 1];
  cellStart_[0] = 0;
  seen_.assign(members_.size(), 0);
  stamp_ = 0;
}

bool CrowdGrid::CellRange(const b2AABB& box, int& x0, int& y0, int& x1, int& y1) const {
  const float right = origin_.x + cell_ * static_cast<float>(columns_);
  const float top = origin_.y + cell_ * static_cast<float>(rows_);
  if (box.upperBound.x < origin_.x || box.upperBound.y < origin_.y || box.lowerBound.x > right ||
      box.lowerBound.y > top)
    return false;
  x0 = CellOf(box.lowerBound.x, origin_.x, cell_, columns_);
  x1 = CellOf(box.upperBound.x, origin_.x, cell_, columns_);
  y0 = CellOf(box.lowerBound.y, origin_.y, cell_, rows_);
  y1 = CellOf(box.upperBound.y, origin_.y, cell_, rows_);
  return true;
}

}  // namespace engine
