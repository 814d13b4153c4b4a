/*
 * Gives an object the look that PerStage holds for the stage in play. Awake runs Dress, which
 * splits the entry into frames, hands them to the renderer and the animation, and remembers the
 * stage so that a repeat call returns early.
 */
#include "game/play/environment/StagePicture.h"

#include "engine/core/Describe.h"
#include "engine/render/SpriteAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "game/play/ui/PlayUIManager.h"

namespace game {
namespace {

// Empty pieces are dropped: "a,,b" gives a and b, and an empty list gives no frames.
std::vector<std::string> SplitFrames(const std::string& list) {
  std::vector<std::string> frames;
  size_t start = 0;
  while (start <= list.size()) {
    size_t comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    if (comma > start) frames.push_back(list.substr(start, comma - start));
    start = comma + 1;
  }
  return frames;
}

}  // namespace

void StagePicture::Awake() { Dress(); }

void StagePicture::Dress() {
  const int stage = PlayUIManager::StageInPlay();
  if (stage == dressedFor_) return;
  if (stage < 1 || stage > static_cast<int>(PerStage.size())) return;
  std::vector<std::string> frames = SplitFrames(PerStage[static_cast<size_t>(stage - 1)]);
  auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>();
  if (frames.empty() || !sprite) return;
  sprite->sprite = frames.front();
  // The stage's own creature is drawn in its own colours.
  sprite->color = engine::Color{1, 1, 1, sprite->color.a};
  if (auto* flight = gameObject().GetComponent<engine::SpriteAnimation>()) flight->frames = frames;
  // Set only once the look is on, so a call that returned early above is tried in full next time.
  dressedFor_ = stage;
}

MOONBROOM_DESCRIBE(StagePicture, engine::Behaviour) { MOONBROOM_FIELD(PerStage); }

}  // namespace game
