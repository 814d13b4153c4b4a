// Opens the game's page in the store (to rate it) and the developer's page
// (more games). The store's address and the developer's identifier are settings.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class RateUsAndMoreGames : public engine::Behaviour {
  MOONBROOM_COMPONENT(RateUsAndMoreGames)
 public:
  std::string RateUsAndroid;

  static inline engine::Ref<RateUsAndMoreGames> instance;
  static RateUsAndMoreGames* Instance();

  void Awake() override;
  void OpenRateUs();
  void OpenMoreGames();

  // The store's address for `path` with `id` as the value of "id". The
  // identifier is percent-encoded, so it can never change the rest of the
  // address (no "&", "/", "?" or "#" of its own).
  static std::string StoreAddress(std::string_view path, std::string_view id);
  static std::string PercentEncode(std::string_view text);
};

}  // namespace game
