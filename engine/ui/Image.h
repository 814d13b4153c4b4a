// A picture (or, without one, a plain rectangle of its colour) filling its
// rectangle. nineSlice keeps that many design pixels of each edge of the
// picture unstretched, for panels and buttons of any size; preserveAspect
// fits the picture inside the rectangle instead of stretching it.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
  MOONBROOM_COMPONENT(Image)
 public:
  std::string sprite;  // a picture asset; empty: a solid rectangle
  int nineSlice = 0;
  bool preserveAspect = false;

  // A button's pressed or disabled picture, shown instead of `sprite` while set.
  void SetStateSprite(std::string picture) { stateSprite_ = std::move(picture); }
  const std::string& shownSprite() const { return stateSprite_.empty() ? sprite : stateSprite_; }

  void Draw(Renderer& renderer, const UiRect& rect) override;

 private:
  UiRect Fitted(Renderer& renderer, const UiRect& rect) const;
  std::string stateSprite_;
};

}  // namespace engine
