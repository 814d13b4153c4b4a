// A stand-in for the menu's earn-coins receiver, named as the real class is,
// until the main menu exists in game/menu. When it lands, this file and its
// .cpp go and the routing tests use the real menu.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

#if __has_include("game/menu/MainUIManager.h")
#error "The real menu exists now: remove the stand-in and test the routing against it."
#endif

namespace gametest {

std::vector<std::string>& ReceivedCalls();

class MainUIManager : public engine::Behaviour {
  MOONBROOM_COMPONENT(MainUIManager)
 public:
  void EarnCoinsByVideoResultFunc(const std::string& result) { ReceivedCalls().push_back("Earn:" + result); }
};

}  // namespace gametest
