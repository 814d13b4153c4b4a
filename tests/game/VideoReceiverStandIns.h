// Stand-ins for the menu's and the play interface's video receivers, named
// as the real classes are, until those classes exist in game/. When they
// land, this file and its .cpp go and the routing tests use the real ones.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#if __has_include("game/menu/MainUIManager.h") || __has_include("game/play/ui/PlayUIManager.h")
#error "The real receivers exist now: remove the stand-ins and test the routing against them."
#endif

namespace gametest {

std::vector<std::string>& ReceivedCalls();

class MainUIManager : public engine::Behaviour {
  MOONBROOM_COMPONENT(MainUIManager)
 public:
  void EarnCoinsByVideoResultFunc(const std::string& result) { ReceivedCalls().push_back("Earn:" + result); }
};

class PlayUIManager : public engine::Behaviour {
  MOONBROOM_COMPONENT(PlayUIManager)
 public:
  static inline engine::Ref<PlayUIManager> instance;
  void Awake() override { instance = this; }
  void RewardingDoubleCoins() { ReceivedCalls().push_back("RewardingDoubleCoins"); }
  engine::Routine GameOverResumeSuccess() {
    ReceivedCalls().push_back("GameOverResumeSuccess");
    co_return;
  }
  engine::Routine CantGameOverResume(std::string message) {
    ReceivedCalls().push_back("CantGameOverResume:" + message);
    co_return;
  }
  engine::Routine DoubleCoinsNotRewarded(std::string message) {
    ReceivedCalls().push_back("DoubleCoinsNotRewarded:" + message);
    co_return;
  }
};

}  // namespace gametest
