/*
 * Plays a flipbook by writing picture names into the SpriteRenderer on the same object. Update
 * works out the frame from the total time since Play, not by counting updates, so a slow tick
 * skips pictures and keeps the speed. When a run without loop is over, Finish leaves the last
 * picture and applies atEnd.
 */
#include "engine/render/SpriteAnimation.h"

#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/Log.h"

namespace engine {

void SpriteAnimation::OnEnable() {
  // Runs at every enabling, so an object shown again restarts from its first frame.
  if (playOnAwake) Play();
}

void SpriteAnimation::Play() {
  if (frames.empty()) {
    Log::Warn("SpriteAnimation on '" + gameObject().path() + "' has no frames");
    return;
  }
  playing_ = true;
  elapsed_ = 0;
  // Matches no index, so Show(0) writes the name even if frame 0 was the last one shown.
  frame_ = -1;
  Show(0);
}

void SpriteAnimation::Stop() { playing_ = false; }

// Needs an index within frames; an unchanged one leaves the sprite's name alone.
void SpriteAnimation::Show(int index) {
  if (index == frame_) return;
  frame_ = index;
  if (auto* sr = GetComponent<SpriteRenderer>()) sr->sprite = frames[static_cast<size_t>(index)];
}

void SpriteAnimation::Update() {
  if (!playing_ || frames.empty() || fps <= 0) return;
  const FrameClock& clock = gameObject().world().clock();
  elapsed_ += useRealTime ? clock.unscaledDeltaTime : clock.deltaTime;
  // Frame i shows from i / fps to (i + 1) / fps; the epsilon keeps exact multiples on time.
  long index = static_cast<long>(std::floor(elapsed_ * fps + 1e-6));
  long count = static_cast<long>(frames.size());
  // With 4 frames at 10 fps, 0.35 s gives index 3; 0.45 s gives 4, which wraps to 0 or finishes.
  if (index < count) return Show(static_cast<int>(index));
  if (loop) return Show(static_cast<int>(index % count));
  Finish();
}

void SpriteAnimation::Finish() {
  playing_ = false;
  // A long tick may have jumped past the last frame, so it is shown explicitly.
  Show(static_cast<int>(frames.size()) - 1);
  if (atEnd == EndAction::Disable) gameObject().SetActive(false);
  else if (atEnd == EndAction::Destroy) gameObject().world().Destroy(gameObject());
}

MOONBROOM_DESCRIBE(SpriteAnimation, Behaviour) {
  type.assetList("frames", &SpriteAnimation::frames, "picture");
  MOONBROOM_FIELD(fps);
  MOONBROOM_FIELD(loop);
  type.enumField("atEnd", &SpriteAnimation::atEnd,
                 {{"none", SpriteAnimation::EndAction::None},
                  {"disable", SpriteAnimation::EndAction::Disable},
                  {"destroy", SpriteAnimation::EndAction::Destroy}});
  MOONBROOM_FIELD(useRealTime);
  MOONBROOM_FIELD(playOnAwake);
  type.readOnly<int>("frame", &SpriteAnimation::frame);
  type.readOnly<bool>("isPlaying", &SpriteAnimation::isPlaying);
  type.method("Play", &SpriteAnimation::Play);
  type.method("Stop", &SpriteAnimation::Stop);
}

}  // namespace engine
