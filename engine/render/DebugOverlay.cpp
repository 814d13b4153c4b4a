/*
 * Keeps a smoothed frame time and draws a panel of text over the view. Measure feeds the figures
 * and the text timer, also while hidden; Draw runs the registered passes first, then rebuilds the
 * text when the timer is due and puts it on top. Lines and passes share one id counter, so Remove
 * needs only the id to find either kind.
 */
#include "engine/render/DebugOverlay.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace engine {

int DebugOverlay::AddLine(Line line) {
  // The function is kept and called on later draws, so whatever it captures must stay alive until
  // Remove.
  lines_.push_back({nextId_, std::move(line)});
  return nextId_++;
}

int DebugOverlay::AddPass(Pass pass) {
  passes_.push_back({nextId_, std::move(pass)});
  return nextId_++;
}

bool DebugOverlay::Remove(int id) {
  auto gone = [id](const auto& s) { return s.id == id; };
  size_t before = lines_.size() + passes_.size();
  lines_.erase(std::remove_if(lines_.begin(), lines_.end(), gone), lines_.end());
  passes_.erase(std::remove_if(passes_.begin(), passes_.end(), gone), passes_.end());
  return lines_.size() + passes_.size() != before;
}

void DebugOverlay::Measure(double realDelta) {
  if (realDelta <= 0) return;
  // Smoothed over about half a second so the figures can be read.
  double k = std::min(1.0, realDelta * 2);
  double ms = realDelta * 1000;
  // Zero means no sample yet, so the first frame is taken whole. At 60 frames a second k is about
  // 0.033; a frame of half a second or more replaces the old value outright.
  frameMs_ = frameMs_ == 0 ? ms : frameMs_ + (ms - frameMs_) * k;
  fps_ = frameMs_ > 0 ? 1000 / frameMs_ : 0;
  sinceText_ += realDelta;
}

void DebugOverlay::Draw(Renderer& renderer, const CameraView& view, const World& world) {
  if (!visible) return;
  // A pass must not add or remove passes while it runs, since that would invalidate this loop.
  for (auto& p : passes_) p.fn(renderer, view);
  // The text changes four times a second, not every frame: each change is a new texture.
  if (sinceText_ >= 0.25) {
    sinceText_ = 0;
    char head[96];
    std::snprintf(head, sizeof head, "%.0f fps   %.2f ms   %zu objects", fps_, frameMs_, world.objectCount());
    text_ = head;
    for (auto& l : lines_) text_ += "\n" + l.fn();
  }
  TextStyle style;
  style.size = 30;
  style.color = {1, 1, 0.7f, 1};
  style.outline = true;
  style.outlineWidth = 2;
  const Viewport& vp = renderer.viewport();
  float pad = 16 * vp.scale();
  TextureView tex = renderer.Text(text_, style, static_cast<int>(vp.rect().w - 2 * pad));
  if (!tex) return;
  // The box starts half a pad in and exceeds the text by one pad, leaving half a pad around it.
  renderer.FillRect(vp.rect().x + pad / 2, vp.rect().y + pad / 2, tex.width + pad, tex.height + pad, {0, 0, 0, 0.45f});
  renderer.Draw(tex, vp.rect().x + pad, vp.rect().y + pad, static_cast<float>(tex.width),
                static_cast<float>(tex.height), 0, false, false, {1, 1, 1, 1});
}

}  // namespace engine
