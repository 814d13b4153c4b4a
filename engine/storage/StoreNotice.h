// The player's notice that progress is not reaching the disk, drawn over
// every scene while it holds, and the store's retries. Its text comes from
// settings.json ("progress.unsavedNotice", with "{reason}" standing for why).
#pragma once

#include <string>

#include "engine/core/Subsystem.h"
#include "engine/ui/ModalOverlay.h"

namespace engine {

class PrefStore;
class World;

class StoreNotice : public Subsystem, public ModalOverlay {
 public:
  StoreNotice(PrefStore& store, std::string text);
  // Adds the notice to the world and to its interface's overlays; the text
  // is read from the settings (a missing text is a SettingsError).
  static StoreNotice& Install(World& world, PrefStore& store);

  // What the notice says now, empty while everything is saved.
  std::string Text() const;

  void AfterUpdate(float gameDelta, float realDelta) override;
  bool BlocksInput() const override { return false; }
  bool HandleFinger(FingerPhase, int, Vec2) override { return false; }  // taps go on to the game
  void Draw(Renderer& renderer) override;

 private:
  PrefStore& store_;
  std::string text_;
};

}  // namespace engine
