/*
 * Keeps the record of received calls and registers the receiver's method under the text name
 * callers use.
 */
#include "tests/game/MenuReceiverStandIn.h"

#include "engine/core/Describe.h"

namespace gametest {

std::vector<std::string>& ReceivedCalls() {
  static std::vector<std::string> calls;
  return calls;
}

MOONBROOM_DESCRIBE(MainUIManager, engine::Behaviour) {
  type.method("EarnCoinsByVideoResultFunc", &MainUIManager::EarnCoinsByVideoResultFunc);
}

}  // namespace gametest
