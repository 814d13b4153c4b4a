// A throwaway asset folder for a game test that plays by the shipped stage
// rules (boss levels, sky sets, the spawner's table): it starts with the
// game's own stages.json.
#pragma once

#include "tests/engine/TestAssets.h"

namespace gametest {

class GameAssets : public enginetest::TestAssets {
 public:
  GameAssets() { CopyShipped("stages.json"); }
};

}  // namespace gametest
