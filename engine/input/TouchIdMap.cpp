/*
 * Down assigns an id, Find reads it and Up removes it, keyed by device and finger together, since
 * finger ids may repeat across devices.
 */
#include "engine/input/TouchIdMap.h"

#include <set>

namespace engine {

int TouchIdMap::Down(SDL_TouchID touch, SDL_FingerID finger) {
  if (int known = Find(touch, finger); known >= 0) return known;
  std::set<int> used;
  for (const auto& [key, id] : ids_) used.insert(id);
  // With 1 and 3 in use, the search stops at 2.
  int id = 1;
  while (used.count(id)) ++id;
  ids_[{touch, finger}] = id;
  return id;
}

int TouchIdMap::Find(SDL_TouchID touch, SDL_FingerID finger) const {
  auto it = ids_.find({touch, finger});
  return it == ids_.end() ? -1 : it->second;
}

int TouchIdMap::Up(SDL_TouchID touch, SDL_FingerID finger) {
  auto it = ids_.find({touch, finger});
  if (it == ids_.end()) return -1;
  int id = it->second;
  ids_.erase(it);
  return id;
}

}  // namespace engine
