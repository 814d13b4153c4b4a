// Where a rewarded video's outcome goes: the menu's earn-coins reward and the
// play interface's resume and double-coins offers. They are reached by name
// through the type registry, the way the scene's controls reach their
// handlers, so the advertising code does not depend on the interface classes.
#pragma once

#include <string>
#include <string_view>

namespace game {

class VideoReceivers {
 public:
  // MainUIManager.EarnCoinsByVideoResultFunc(result) on the one in the loaded scene.
  static bool EarnCoinsResult(const std::string& result);
  // A timed sequence on PlayUIManager.instance, with an optional text argument.
  static bool StartPlaySequence(std::string_view sequence, std::string_view message = {});
  // An operation without argument on PlayUIManager.instance.
  static bool CallPlay(std::string_view method);
};

}  // namespace game
