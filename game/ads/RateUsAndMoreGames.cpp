/*
 * Builds store addresses from the settings and an identifier, and hands them to
 * Application::OpenURL. A single component is kept across scene loads, created on demand by
 * Instance or taken from the first one to wake. Both open methods go through StoreAddress, which
 * encodes the identifier.
 */
#include "game/ads/RateUsAndMoreGames.h"

#include "engine/core/Describe.h"
#include "engine/core/Objects.h"
#include "engine/services/Application.h"
#include "engine/services/Settings.h"

namespace game {

RateUsAndMoreGames* RateUsAndMoreGames::Instance() {
  if (!instance) engine::CurrentWorld().CreateObject("RateUsAndMoreGames").AddComponent<RateUsAndMoreGames>();
  return instance.get();
}

void RateUsAndMoreGames::Awake() {
  // A later copy destroys itself and leaves the first in place.
  if (instance && instance.get() != this) {
    engine::DestroyImmediate(gameObject());
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
}

std::string RateUsAndMoreGames::PercentEncode(std::string_view text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  // The bytes are taken as unsigned: a negative char would make the shift below index before the
  // start of kHex.
  for (unsigned char c : text) {
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '_' || c == '.' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // High half first, then low: "&" is 0x26 and becomes "%26". A character of several UTF-8
      // bytes gives one group per byte.
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

namespace {
const engine::Settings::Section kStore{"store",
                                       {{"scheme", engine::Settings::Kind::Text},
                                        {"host", engine::Settings::Kind::Text},
                                        {"developerId", engine::Settings::Kind::Text}}};
}  // namespace

std::string RateUsAndMoreGames::StoreAddress(std::string_view path, std::string_view id) {
  // Only the scheme has a fallback given here. The path is added as it stands, so callers pass it
  // already valid and with its leading slash.
  std::string scheme = engine::Settings::String("store", "scheme", "https");
  std::string host = engine::Settings::String("store", "host");
  return scheme + "://" + host + std::string(path) + "?id=" + PercentEncode(id);
}

void RateUsAndMoreGames::OpenRateUs() {
  engine::Application::OpenURL(StoreAddress("/store/apps/details", RateUsAndroid));
}

void RateUsAndMoreGames::OpenMoreGames() {
  engine::Application::OpenURL(StoreAddress("/store/apps/dev", engine::Settings::String("store", "developerId")));
}

MOONBROOM_DESCRIBE(RateUsAndMoreGames, engine::Behaviour) {
  MOONBROOM_FIELD(RateUsAndroid);
  type.staticField("instance", &RateUsAndMoreGames::instance);
  type.method("OpenRateUs", &RateUsAndMoreGames::OpenRateUs);
  type.method("OpenMoreGames", &RateUsAndMoreGames::OpenMoreGames);
}

}  // namespace game
