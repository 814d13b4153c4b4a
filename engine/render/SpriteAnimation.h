// Frame animation: shows its pictures one after another on the object's
// SpriteRenderer at `fps`, looping or once; a finished one-shot can hide its
// object (disable) or remove it (destroy), as hit sparks and death puffs do.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class SpriteAnimation : public Behaviour {
  MOONBROOM_COMPONENT(SpriteAnimation)
 public:
  enum class EndAction { None, Disable, Destroy };

  std::vector<std::string> frames;  // picture names
  float fps = 12;
  bool loop = true;
  EndAction atEnd = EndAction::None;
  bool useRealTime = false;
  bool playOnAwake = true;

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  int frame() const { return frame_; }

  void OnEnable() override;
  void Update() override;

 private:
  void Show(int index);
  void Finish();

  bool playing_ = false;
  double elapsed_ = 0;
  int frame_ = -1;
};

}  // namespace engine
