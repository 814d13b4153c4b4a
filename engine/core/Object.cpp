/*
 * Keeps the table that turns handles into live objects. The constructor takes a freed slot or adds
 * one, and the destructor empties the slot and raises its generation before freeing it. Resolve
 * compares generations, so an old handle never reaches the slot's next owner until the counter
 * wraps.
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

// Slot 0 stays empty so that a zero handle is null.
std::vector<Slot>& Slots() {
  static std::vector<Slot> slots(1);
  return slots;
}
std::vector<uint32_t>& FreeSlots() {
  static std::vector<uint32_t> free;
  return free;
}
uint32_t g_live = 0;

}  // namespace

Object::Object() {
  auto& slots = Slots();
  auto& free = FreeSlots();
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.push_back({});
  }
  slots[index].object = this;
  handle_ = {index, slots[index].generation};
  ++g_live;
}

Object::~Object() {
  auto& slot = Slots()[handle_.index];
  slot.object = nullptr;
  ++slot.generation;  // every handle to this object now reads as empty
  FreeSlots().push_back(handle_.index);
  --g_live;
}

Object* Object::Resolve(Handle h) {
  const auto& slots = Slots();
  if (h.index == 0 || h.index >= slots.size()) return nullptr;
  const Slot& slot = slots[h.index];
  // After slot 3 moves on to generation 2, handle {3, 1} gives nullptr.
  return slot.generation == h.generation ? slot.object : nullptr;
}

uint32_t Object::LiveCount() { return g_live; }

}  // namespace engine
