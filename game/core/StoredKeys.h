// Names of the stored keys. A key is its literal parts with decimal numbers
// between them: StageLevelUnlocked(2, 7) is "Stage2Level7IsUnlocked".
#pragma once

#include <string>
#include <string_view>

namespace game::keys {

inline constexpr std::string_view kYes = "Yes";
inline constexpr std::string_view kNo = "No";

inline std::string Numbered(std::string_view prefix, int n, std::string_view suffix) {
  return std::string(prefix) + std::to_string(n) + std::string(suffix);
}
inline std::string StageUnlocked(int s) { return Numbered("Stage", s, "IsUnlocked"); }
inline std::string StageCompleted(int s) { return Numbered("Stage", s, "IsCompleted"); }
inline std::string StageLevelUnlocked(int s, int l) {
  return Numbered("Stage", s, "Level") + std::to_string(l) + "IsUnlocked";
}
inline std::string StageLevelCompleted(int s, int l) {
  return Numbered("Stage", s, "Level") + std::to_string(l) + "IsCompleted";
}
inline std::string StageArtBoardShown(int s) { return Numbered("Stage", s, "ArtBoardShown"); }
// Wardrobe categories are "Hat", "Clothes", "Stocking" and "Shoe".
inline std::string ItemUnlocked(std::string_view category, int n) { return Numbered(category, n, "IsUnlocked"); }
inline std::string ItemPrice(std::string_view category, int n) { return Numbered(category, n, "Price"); }
inline std::string CurrentItem(std::string_view category) { return "Current" + std::string(category); }

// The best coins of a won level's plays.
inline std::string StageLevelBestCoins(int s, int l) {
  return Numbered("Stage", s, "Level") + std::to_string(l) + "BestCoins";
}

inline constexpr const char* kTotalCoins = "TotalCoins";
// The first flight's hints were all done (Yes/No).
inline constexpr const char* kHintsShown = "HintsShown";
// The player's comfort settings (Yes/No): no camera shake, softer hit flashes
// and no slow-motion tint; a dark outline round every enemy and boss shot.
inline constexpr const char* kReducedMotion = "ReducedMotion";
inline constexpr const char* kShotOutlines = "ShotOutlines";
inline constexpr const char* kMusicVolume = "MusicVolume";
inline constexpr const char* kSfxVolume = "SfxVolume";

}  // namespace game::keys
