/*
 * Turns asset names into file paths under two root folders, and reads files as text. Pictures,
 * sounds, scenes and fonts are looked up on disk at each request, whereas templates are found
 * through an index built by one walk of the source folder on first need. SetRoots drops that
 * index, so the next template request scans the new folder.
 */
#include "engine/services/Assets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace engine {
namespace fs = std::filesystem;
namespace {

struct AssetRoots {
  std::string source = MOONBROOM_SOURCE_ASSETS;
  std::string build = MOONBROOM_BUILD_ASSETS;
  bool scanned = false;
  std::vector<std::pair<std::string, std::string>> templates;
  std::map<std::string, std::string, std::less<>> templateIndex;
};
AssetRoots& Roots() {
  static AssetRoots r;
  return r;
}

void ScanTemplates() {
  auto& r = Roots();
  if (r.scanned) return;
  r.scanned = true;
  fs::path dir = fs::path(r.source) / "templates";
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return;
  for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (ec) break;
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    std::string name = it->path().stem().string();
    std::string file = it->path().string();
    // The key is the bare file name, so a/Enemy1.json and b/Enemy1.json clash although their
    // folders differ.
    if (auto found = r.templateIndex.find(name); found != r.templateIndex.end())
      throw std::runtime_error("Two templates are named " + name + ": " + found->second + " and " + file);
    r.templateIndex[name] = file;
  }
  // Filled from the sorted map, so the list is in name order whatever order the disk gives.
  for (auto& [name, file] : r.templateIndex) r.templates.emplace_back(name, file);
}

}  // namespace

void Assets::SetRoots(std::string sourceRoot, std::string buildRoot) {
  auto& r = Roots();
  // Empty keeps the folder now in use, which may be an earlier override.
  if (!sourceRoot.empty()) r.source = std::move(sourceRoot);
  if (!buildRoot.empty()) r.build = std::move(buildRoot);
  r.scanned = false;
  r.templates.clear();
  r.templateIndex.clear();
}

const std::string& Assets::SourceRoot() { return Roots().source; }
const std::string& Assets::BuildRoot() { return Roots().build; }

std::optional<std::string> Assets::Find(std::string_view relativePath) {
  std::error_code ec;
  // The build folder wins when both hold the file.
  for (const std::string* root : {&Roots().build, &Roots().source}) {
    fs::path p = fs::path(*root) / relativePath;
    if (fs::is_regular_file(p, ec)) return p.string();
  }
  return std::nullopt;
}

std::optional<std::string> Assets::Resolve(std::string_view kind, std::string_view name) {
  // Two dots in a row anywhere in the name, even "a..b", resolve to nothing.
  if (name.empty() || name.find("..") != std::string_view::npos) return std::nullopt;
  std::string n(name);
  if (kind == "template") {
    ScanTemplates();
    auto& index = Roots().templateIndex;
    auto it = index.find(name);
    if (it == index.end()) return std::nullopt;
    return it->second;
  }
  if (kind == "scene") return Find("scenes/" + n + ".json");
  if (kind == "picture") {
    // Both roots are tried for .svg before either for .png, so a source .svg beats a build .png.
    if (auto p = Find("art/" + n + ".svg")) return p;
    return Find("art/" + n + ".png");
  }
  if (kind == "audio") {
    if (auto p = Find("audio/" + n + ".json")) return p;
    return Find("audio/" + n + ".wav");
  }
  if (kind == "font") {
    // The empty extension comes first: a name may already carry its own.
    for (const char* ext : {"", ".ttf", ".otf"})
      if (auto p = Find("fonts/" + n + ext)) return p;
    return std::nullopt;
  }
  // Other kinds take the name as a path from the root, extension included.
  return Find(n);
}

const std::vector<std::pair<std::string, std::string>>& Assets::Templates() {
  ScanTemplates();
  return Roots().templates;
}

std::string Assets::ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("Cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace engine
