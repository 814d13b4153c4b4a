// The game's first frame drawn by a plain SDL program, for timing the game's
// start against: it reads the list tools/first_frame_record.cpp writes,
// rasterises the same pictures at the same sizes, renders the same texts,
// makes the same calls into a 1440 x 960 offscreen window with SDL's software
// renderer and writes the frame as a PNG, as `moonbroom --headless
// --screenshot` does. It uses SDL, SDL_image and SDL_ttf and nothing else.
// Usage: first_frame_plain LIST.txt OUT.png
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// w and h are the size of the raster in pixels; NineSlice cuts its source rectangles from them.
struct Texture {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
};

// An empty field between two tabs is kept, but a line that ends in a tab gives no last empty
// field: "a\t\tb" yields three fields and "a\t" yields one.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, '\t')) fields.push_back(field);
  return fields;
}

// One pass from left to right, so an escaped backslash followed by a t gives a backslash and a t,
// not a tab. A backslash that ends the text stays as it is.
std::string Unescaped(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    char c = text[++i];
    out += c == 't' ? '\t' : c == 'n' ? '\n' : c;
  }
  return out;
}

// Expects 0 to 255, as the cast keeps only the low eight bits. Text that is no number makes
// std::stoi throw, which main reports with the line number.
Uint8 U8(const std::string& s) { return static_cast<Uint8>(std::stoi(s)); }
float F(const std::string& s) { return std::stof(s); }

// Replays the list one line at a time and in order: picture and text lines fill textures_, and
// later draw and nine lines look their ids up there. The renderer is borrowed and must outlive the
// object.
class Plain {
 public:
  explicit Plain(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~Plain() {
    for (auto& [name, font] : fonts_) TTF_CloseFont(font);
  }

  // f needs at least the call's name, which main ensures by skipping empty lines. A name that
  // matches no branch is ignored.
  void Run(const std::vector<std::string>& f) {
    const std::string& call = f[0];
    if (call == "clear") {
      SDL_SetRenderDrawColor(renderer_, U8(f[1]), U8(f[2]), U8(f[3]), 255);
      SDL_RenderClear(renderer_);
    } else if (call == "clip") {
      SDL_Rect r{};
      if (f[1] != "none") r = {std::stoi(f[1]), std::stoi(f[2]), std::stoi(f[3]), std::stoi(f[4])};
      // A null rectangle turns clipping off, so "none" opens the whole window again.
      SDL_RenderSetClipRect(renderer_, f[1] == "none" ? nullptr : &r);
    } else if (call == "fill") {
      SDL_SetRenderDrawColor(renderer_, U8(f[5]), U8(f[6]), U8(f[7]), U8(f[8]));
      SDL_FRect r{F(f[1]), F(f[2]), F(f[3]), F(f[4])};
      SDL_RenderFillRectF(renderer_, &r);
    } else if (call == "picture") {
      Picture(std::stoi(f[1]), f[2], std::stoi(f[3]), std::stoi(f[4]));
    } else if (call == "text") {
      Text(f);
    } else if (call == "draw") {
      Draw(f);
    } else if (call == "nine") {
      NineSlice(f);
    }
  }

 private:
  // When the SVG can't be opened or rasterised the id gets no entry, and Tinted then makes its
  // draws do nothing.
  void Picture(int id, const std::string& path, int w, int h) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    // The loader leaves the stream open, so it is closed here whether or not a surface came back.
    if (rw) SDL_RWclose(rw);
    if (!s) return;
    textures_[id] = {SDL_CreateTextureFromSurface(renderer_, s), s->w, s->h};
    SDL_FreeSurface(s);
  }

  TTF_Font* Font(const std::string& path, int size, int outline) {
    // Outline is a setting on the font object itself, so plain and outlined letters of one size
    // need two fonts, and hence two keys.
    const std::string key = path + "/" + std::to_string(size) + "/" + std::to_string(outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (font) {
      TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
      if (outline > 0) TTF_SetFontOutline(font, outline);
    }
    // A failed open is stored as null too, so the same file isn't tried again for each text.
    return fonts_[key] = font;
  }

  static SDL_Surface* Shape(TTF_Font* font, const std::string& text, SDL_Color c, int wrap) {
    // Letters are rendered opaque whatever alpha the list gives; Text applies the shadow's alpha
    // afterwards.
    c.a = 255;
    return wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), c, static_cast<Uint32>(wrap))
                    : TTF_RenderUTF8_Blended(font, text.c_str(), c);
  }

  static void Layer(SDL_Surface* layer, SDL_Surface* canvas, int x, int y, bool first) {
    // The lowest layer is copied with its alpha untouched. Blending it onto the transparent canvas
    // would multiply its soft edges by their alpha here, and once more when the texture is drawn.
    SDL_SetSurfaceBlendMode(layer, first ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_Rect at{x, y, layer->w, layer->h};
    SDL_BlitSurface(layer, nullptr, canvas, &at);
  }

  // The shadow (the outer shape, offset), the outline, then the letters.
  void Text(const std::vector<std::string>& f) {
    const int id = std::stoi(f[1]), size = std::stoi(f[3]), outline = std::stoi(f[4]), shadow = std::stoi(f[5]),
              wrap = std::stoi(f[6]);
    const SDL_Color fill{U8(f[7]), U8(f[8]), U8(f[9]), U8(f[10])}, edgeColour{U8(f[11]), U8(f[12]), U8(f[13]), 255},
        shade{U8(f[15]), U8(f[16]), U8(f[17]), U8(f[18])};
    // An empty text leaves its line ending in a tab, so Fields returns 19 fields and f[19] doesn't
    // exist.
    const std::string text = f.size() > 19 ? Unescaped(f[19]) : std::string();
    TTF_Font* front = Font(f[2], size, 0);
    TTF_Font* edge = outline ? Font(f[2], size, outline) : nullptr;
    if (!front || (outline && !edge)) return;
    SDL_Surface* letters = Shape(front, text, fill, wrap);
    SDL_Surface* back = edge ? Shape(edge, text, edgeColour, wrap) : nullptr;
    if (!letters) return;
    // The shadow widens the canvas to the right and below only: an outlined shape of 104 x 44 with
    // a shadow of 3 needs 107 x 47.
    const int w = (back ? back->w : letters->w) + shadow, h = (back ? back->h : letters->h) + shadow;
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(canvas, nullptr, 0);
    bool first = true;
    if (shadow) {
      if (SDL_Surface* silhouette = Shape(edge ? edge : front, text, shade, wrap)) {
        SDL_SetSurfaceAlphaMod(silhouette, shade.a);
        SDL_SetSurfaceBlendMode(silhouette, SDL_BLENDMODE_BLEND);
        SDL_Rect at{shadow, shadow, silhouette->w, silhouette->h};
        SDL_BlitSurface(silhouette, nullptr, canvas, &at);
        SDL_FreeSurface(silhouette);
        first = false;
      }
    }
    if (back) Layer(back, canvas, 0, 0, first), first = false;
    // The outlined shape reaches past the letters by the outline's width on each side, so the
    // letters move in by that much to sit in its middle.
    Layer(letters, canvas, back ? outline : 0, back ? outline : 0, first);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, canvas);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    textures_[id] = {texture, canvas->w, canvas->h};
    SDL_FreeSurface(canvas);
    SDL_FreeSurface(letters);
    if (back) SDL_FreeSurface(back);
  }

  // Colour and alpha stay set on the texture, so each draw sets both again before it copies. Null
  // means there is nothing to draw for this id.
  const Texture* Tinted(const std::string& id, const std::string& r, const std::string& g, const std::string& b,
                        const std::string& a) {
    auto it = textures_.find(std::stoi(id));
    if (it == textures_.end() || !it->second.texture) return nullptr;
    SDL_SetTextureColorMod(it->second.texture, U8(r), U8(g), U8(b));
    SDL_SetTextureAlphaMod(it->second.texture, U8(a));
    return &it->second;
  }

  void Draw(const std::vector<std::string>& f) {
    const Texture* t = Tinted(f[1], f[9], f[10], f[11], f[12]);
    if (!t) return;
    const float x = F(f[2]), y = F(f[3]), w = F(f[4]), h = F(f[5]), degrees = F(f[6]);
    SDL_FRect dst{x, y, w, h};
    if (degrees == 0) {
      const float x0 = std::round(x), y0 = std::round(y);
      // Both edges are rounded, not the width, so neighbours that share an edge still meet: x 10.4
      // and w 20.3 run from 10 to 31, 21 pixels wide.
      dst = {x0, y0, std::round(x + w) - x0, std::round(y + h) - y0};
    }
    const int flip = (f[7] == "1" ? SDL_FLIP_HORIZONTAL : 0) | (f[8] == "1" ? SDL_FLIP_VERTICAL : 0);
    if (degrees == 0 && flip == 0) SDL_RenderCopyF(renderer_, t->texture, nullptr, &dst);
    else SDL_RenderCopyExF(renderer_, t->texture, nullptr, &dst, degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
  }

  // Corners kept, edges and middle stretched, on whole pixels.
  void NineSlice(const std::vector<std::string>& f) {
    const Texture* t = Tinted(f[1], f[8], f[9], f[10], f[11]);
    if (!t) return;
    const float x = F(f[2]), y = F(f[3]), w = F(f[4]), h = F(f[5]), scale = F(f[7]);
    // The border can't pass half the shorter side: on a 40 x 30 texture 20 becomes 15, and the
    // source rows are then cut at 0, 15, 15 and 30.
    const int b = std::clamp(std::stoi(f[6]), 0, std::min(t->w, t->h) / 2);
    // Drawn corners shrink to fit a small target: a border of 15 at scale 2 wants 30, but a width
    // of 50 allows 25.
    const float db = std::min({static_cast<float>(b) * scale, w / 2, h / 2});
    const int sx[4] = {0, b, t->w - b, t->w}, sy[4] = {0, b, t->h - b, t->h};
    const float dx[4] = {std::round(x), std::round(x + db), std::round(x + w - db), std::round(x + w)};
    const float dy[4] = {std::round(y), std::round(y + db), std::round(y + h - db), std::round(y + h)};
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) {
        SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
        SDL_FRect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
        // Skips bands that the limits above left empty, such as the middle row cut from 15 to 15.
        if (src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0) SDL_RenderCopyF(renderer_, t->texture, &src, &dst);
      }
  }

  SDL_Renderer* renderer_;
  // Pictures and texts share one set of ids. The textures are freed with the renderer, not by this
  // class.
  std::map<int, Texture> textures_;
  std::map<std::string, TTF_Font*> fonts_;
};

// Reads the frame back without presenting it first, since the contents of the back buffer aren't
// guaranteed after a present.
bool SavePng(SDL_Renderer* renderer, const char* file) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) return false;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    // Alpha is the top byte of an ARGB8888 pixel, so this makes the PNG opaque: 0x00336699 becomes
    // 0xff336699.
    for (int x = 0; x < w; ++x) row[x] |= 0xff000000u;
  }
  const bool ok = IMG_SavePNG(s, file) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: first_frame_plain LIST.txt OUT.png\n";
    return 2;
  }
  std::ifstream list(argv[1]);
  if (!list) {
    std::cerr << "cannot read " << argv[1] << "\n";
    return 1;
  }
  // The video driver is chosen during SDL_Init, so the hint has to come before it.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
    std::cerr << "cannot start SDL: " << SDL_GetError() << "\n";
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("first frame", 0, 0, 1440, 960, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!renderer) {
    std::cerr << "cannot draw: " << SDL_GetError() << "\n";
    return 1;
  }
  // Without this a fill would overwrite what lies below it, whatever its alpha; textures carry a
  // blend mode of their own.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  int status = 0;
  {
    // The inner block ends Plain's life, and so closes its fonts, before TTF_Quit runs.
    Plain plain(renderer);
    std::string line;
    // Empty lines are counted too, so the number in the message matches the line in the list.
    for (int number = 1; std::getline(list, line); ++number) {
      try {
        if (!line.empty()) plain.Run(Fields(line));
      } catch (const std::exception& e) {
        std::cerr << argv[1] << ":" << number << ": not a call of the list (" << e.what() << ")\n";
        return 1;
      }
    }
    if (!SavePng(renderer, argv[2])) {
      std::cerr << "cannot write " << argv[2] << ": " << SDL_GetError() << "\n";
      status = 1;
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  TTF_Quit();
  SDL_Quit();
  return status;
}
