// Where the game's files are: the source asset folder and the build's own
// asset folder (fonts copied in at configure time). Names are relative to
// their kind's folder and have no extension: picture "witch/body" is
// art/witch/body.svg (or .png), template "Enemy1" is templates/**/Enemy1.json.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Assets {
 public:
  // Override the folders (tests use fixture folders). Empty keeps the default.
  static void SetRoots(std::string sourceRoot, std::string buildRoot = {});
  static const std::string& SourceRoot();
  static const std::string& BuildRoot();
  // The first existing file among the roots, or nullopt.
  static std::optional<std::string> Find(std::string_view relativePath);
  // Resolves a named asset of a kind: "picture", "template", "audio", "font", "scene".
  static std::optional<std::string> Resolve(std::string_view kind, std::string_view name);
  static bool Exists(std::string_view kind, std::string_view name) { return Resolve(kind, name).has_value(); }
  // Every template name with its file (the folder is scanned once).
  static const std::vector<std::pair<std::string, std::string>>& Templates();
  static std::string ReadText(const std::string& path);  // throws std::runtime_error
};

}  // namespace engine
