// The values every object answers in driver commands, whatever its
// components: name, tag, active (its own flag), activeInHierarchy,
// position (world), rotation (world, degrees about z) and scale (local).
#pragma once

#include <string>
#include <string_view>

namespace engine {

class GameObject;

class PseudoFields {
 public:
  static bool Has(std::string_view name);
  static std::string Get(const GameObject& object, std::string_view name);
  // Throws a DriverError for a value that does not fit or a read-only name.
  static void Set(GameObject& object, std::string_view name, std::string_view value);
  static const char* Names();  // for error messages
};

}  // namespace engine
