/*
 * Finds or adds a kind by name, and makes the inactive holder when it is first needed.
 */
#include "game/play/waves/KeptClones.h"

namespace game {

KeptClones::Kind& KeptClones::Named(std::string_view name) {
  for (Kind& kind : kinds_)
    if (kind.name == name) return kind;
  // Growing the vector can move its entries, so a Kind& from an earlier call must not be used
  // after this.
  kinds_.push_back({std::string(name), {}});
  return kinds_.back();
}

engine::GameObject& KeptClones::Holder(engine::World& world) {
  if (!hold_) {
    hold_ = &world.CreateObject(holderName_);
    hold_->SetActive(false);
  }
  return *hold_;
}

}  // namespace game
