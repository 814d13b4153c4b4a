#include "engine/input/KeyboardState.h"

namespace engine {

void KeyboardState::BeginFrame() {
  pressed_.clear();
  released_.clear();
}

void KeyboardState::Apply(bool down, const std::string& name) {
  if (down) {
    // Key repeat sends more downs; only the first one is a press.
    if (held_.insert(name).second) pressed_.insert(name);
  } else if (held_.erase(name) > 0) {
    released_.insert(name);
  }
}

void KeyboardState::ReleaseAll() {
  for (const auto& name : held_) released_.insert(name);
  held_.clear();
}

}  // namespace engine
