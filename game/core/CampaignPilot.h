// The campaign half of --autoplay. The AutoPlayer flies a level; the pilot
// does what a player does between the flights: taps the cover, Play, the
// furthest stage and level that are open (reading each story board's Next),
// buys in the upgrade panel by a fixed shopping list what the balance
// allows, taps Next after a win, and after a loss declines the resume offer
// and goes home to try the same level again. Every step is a tap on the
// control a player would use, routed like a real finger, after a short look
// at the view. One pilot is part of each scene; it keeps no state across
// them: what to do next is read off the open view and the stored progress.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class CampaignPilot : public engine::Behaviour {
  MOONBROOM_COMPONENT(CampaignPilot)
 public:
  // Real seconds a view is looked at before it is tapped.
  float LookSeconds = 0.8f;
  // What is bought, first to last, each as "<kind> <number>": "Speed 2" to
  // "Speed 5", "WitchFire 2", "Broom 3", "Combo 1", "Hat 4", "Clothes 2",
  // "Stocking 8", "Shoe 5". The pilot saves up for the first it does not own.
  std::vector<std::string> ShoppingList;

  // The driver's switch (`static CampaignPilot Engaged = true`): under --drive
  // the pilot waits for it, since the driver's client takes those steps itself.
  static inline bool Engaged = false;

  void Start() override;
  void Update() override;

  // The first item of the list not owned yet ("" when all are), and its price.
  std::string NextPurchase(int* price = nullptr) const;
  // Whether that item's price is in the balance now.
  bool CanBuyNext() const;

 private:
  struct Purchase;
  static bool ParseItem(std::string_view item, Purchase& out);
  static bool Owned(const Purchase& p);
  static bool Flies();

  void FlyMenu();
  void FlyPlay();
  void Shop();
  bool Tap(std::string_view path);
  bool Tap(engine::GameObject* target);
  engine::GameObject* Shown(std::string_view path) const;
  void Note(const std::string& what) const;
  std::string FlyingLevel() const;
  static std::string Balance();

  float lookedSince_ = -1;  // real time the current look began
  bool inPlayScene_ = false;
  int flyingStage_ = 0, flyingLevel_ = 0;  // the level this play scene flies
};

}  // namespace game
