#pragma once

#include <string>
#include <string_view>

namespace engine {

class PrefStore;

// The store the game's components read and write without holding it. The
// application puts its store in use at start; tests can put their own. With
// no store in use reads give the defaults and sets are dropped, which keeps
// tools and tests that never open a store working.
struct Prefs {
  // `store` stays owned by the caller and must outlive its use here.
  static void Use(PrefStore* store);
  static PrefStore* Current();

  static bool HasKey(std::string_view key);
  static int GetInt(std::string_view key);
  static float GetFloat(std::string_view key);
  static std::string GetString(std::string_view key);
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);

 private:
  static PrefStore* current_;
};

}  // namespace engine
