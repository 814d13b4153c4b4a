// Text measurements for laying out UI texts, from the same font files and at
// the same pixel sizes the text renderer uses, so lines break where the
// drawn text really ends. Fonts are opened once per name and size.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontMetrics {
 public:
  static FontMetrics& Shared();
  ~FontMetrics();

  // Window pixels. Without the font the sizes are estimates from the size.
  float Width(std::string_view font, int pixelSize, std::string_view text);
  float LineHeight(std::string_view font, int pixelSize);

 private:
  FontMetrics() = default;
  TTF_Font* Font(std::string_view font, int pixelSize);

  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  std::map<std::string, bool, std::less<>> missing_;
};

}  // namespace engine
