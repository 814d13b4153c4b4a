// A label that rises from where it appeared and fades out as it goes, like
// the coins counted over a kill. Its pictures and world texts fade together.
#pragma once

#include "engine/core/Component.h"

namespace game {

class FloatingLabel : public engine::Behaviour {
  MOONBROOM_COMPONENT(FloatingLabel)
 public:
  float rise = 1;     // units it climbs
  float seconds = 1;  // how long it climbs and fades
  // The highest its climb may end (world y): a label that would rise under the
  // interface's top plates starts lower instead.
  float ceiling = 1e9f;

  void Start() override;

 private:
  void SetAlpha(float alpha);
};

}  // namespace game
