/*
 * Keeps one list of shown drawables across worlds, where each one remembers its own slot so that
 * hiding needs no search.
 */
#include "engine/render/Drawable.h"

#include <cstddef>

namespace engine {
namespace {

std::vector<Drawable*>& List() {
  static std::vector<Drawable*> list = [] {
    std::vector<Drawable*> v;
    v.reserve(4096);
    return v;
  }();
  return list;
}

uint64_t g_nextSerial = 1;

}  // namespace

Drawable::Drawable() : serial_(g_nextSerial++) {}

// Leaves no dangling pointer in the list.
Drawable::~Drawable() { Hide(); }

const std::vector<Drawable*>& Drawable::All() { return List(); }

void Drawable::Show(World& world) {
  world_ = &world;
  // Already listed: only the world changes.
  if (slot_ >= 0) return;
  auto& list = List();
  slot_ = static_cast<int>(list.size());
  list.push_back(this);
}

void Drawable::Hide() {
  if (slot_ < 0) return;
  // Swap-remove: the draw order comes from the sort, not from this list.
  auto& list = List();
  Drawable* last = list.back();
  list[static_cast<size_t>(slot_)] = last;
  // Hiding B in [A, B, C] gives C slot 1.
  last->slot_ = slot_;
  list.pop_back();
  slot_ = -1;
}

}  // namespace engine
