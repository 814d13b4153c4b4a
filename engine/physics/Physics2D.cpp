/*
 * Holds the layer matrix as one 32-bit row per layer and keeps it symmetric, so a lookup reads a
 * single bit in either order of the pair. PhysicsSystem compares the version with the one it last
 * saw to decide on a refilter.
 */
#include "engine/physics/Physics2D.h"

#include <array>
#include <string>

#include "engine/services/Log.h"

namespace engine {
namespace {

struct LayerMatrix {
  std::array<uint32_t, Physics2D::kLayerCount> ignored{};  // bit b of row a: a and b do not touch
  uint64_t version = 0;
};
LayerMatrix& Matrix() {
  static LayerMatrix m;
  return m;
}

bool ValidLayer(int layer) { return layer >= 0 && layer < Physics2D::kLayerCount; }

}  // namespace

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidLayer(a) || !ValidLayer(b)) {
    Log::Error("IgnoreLayerCollision: layers are 0 to 31, not " + std::to_string(a) + " and " + std::to_string(b));
    return;
  }
  LayerMatrix& m = Matrix();
  // A repeated call leaves the version alone and so spares a refilter of every collider.
  if (GetIgnoreLayerCollision(a, b) == ignore) return;
  const auto ua = static_cast<size_t>(a), ub = static_cast<size_t>(b);
  if (ignore) {
    // For layers 3 and 5, row 3 gains bit 5 and row 5 gains bit 3.
    m.ignored[ua] |= 1u << ub;
    m.ignored[ub] |= 1u << ua;
  } else {
    m.ignored[ua] &= ~(1u << ub);
    m.ignored[ub] &= ~(1u << ua);
  }
  ++m.version;
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
  // Also guards the shift below, which is undefined for 32 or more.
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  return (Matrix().ignored[static_cast<size_t>(a)] >> b) & 1u;
}

void Physics2D::ResetLayerCollisions() {
  LayerMatrix& m = Matrix();
  m.ignored.fill(0);
  ++m.version;
}

uint64_t Physics2D::matrixVersion() { return Matrix().version; }

}  // namespace engine
