/*
 * Binds the receivers' members to the names they can be looked up by, and holds the one log their
 * calls are written to.
 */
#include "tests/game/VideoReceiverStandIns.h"

#include "engine/core/Describe.h"

namespace gametest {

std::vector<std::string>& ReceivedCalls() {
  // Lives for the whole process, so entries carry over between tests until a caller clears them.
  static std::vector<std::string> calls;
  return calls;
}

MOONBROOM_DESCRIBE(MainUIManager, engine::Behaviour) {
  type.method("EarnCoinsByVideoResultFunc", &MainUIManager::EarnCoinsByVideoResultFunc);
}

MOONBROOM_DESCRIBE(PlayUIManager, engine::Behaviour) {
  type.staticField("instance", &PlayUIManager::instance);
  type.method("RewardingDoubleCoins", &PlayUIManager::RewardingDoubleCoins);
  // Coroutines returning engine::Routine go through routine(), not method().
  type.routine("GameOverResumeSuccess", &PlayUIManager::GameOverResumeSuccess);
  type.routine("CantGameOverResume", &PlayUIManager::CantGameOverResume);
  type.routine("DoubleCoinsNotRewarded", &PlayUIManager::DoubleCoinsNotRewarded);
}

}  // namespace gametest
