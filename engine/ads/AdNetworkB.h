// Advertising network B as the game sees it: placements shown by name, each
// showing reported to a result callback.
#pragma once

#include <functional>
#include <string>

namespace engine {

// A network's result arrives as a number; values other than these three can
// come from a newer network version and must be ignored by callers.
enum class ShowResult : int { Failed = 0, Skipped = 1, Finished = 2 };

class AdNetworkB {
 public:
  virtual ~AdNetworkB() = default;
  virtual bool IsInitialized() const = 0;
  virtual void Initialize(const std::string& gameId) = 0;
  // The default placement.
  virtual bool IsReady() const = 0;
  virtual void Show() = 0;
  virtual void Show(const std::string& placement, std::function<void(ShowResult)> onResult) = 0;
};

}  // namespace engine
