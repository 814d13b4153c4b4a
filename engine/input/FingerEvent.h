// One finger event as the game sees it: which finger, what happened, where
// (design pixels, origin top left, y down) and whether it is over the UI.
#pragma once

#include "engine/core/Math.h"
#include "engine/input/FingerPhase.h"

namespace engine {

struct FingerEvent {
  int id = 0;  // 0 is the mouse; touch fingers count from 1
  FingerPhase phase = FingerPhase::Began;
  Vec2 position{};
  bool overUI = false;
};

}  // namespace engine
