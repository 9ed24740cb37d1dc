#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/engine/Sprites.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// One character at one pixel size: how far it moves the pen and its image
// (white, coverage in alpha). The image's top is the line's top (ascent
// above the baseline); its left edge is `offsetX` from the pen.
struct Glyph {
  float advance = 0;
  float offsetX = 0;
  TexturePtr image;  // null for blanks, or without a font
};

// The UI's one typeface at whole pixel sizes. Metrics come from the font
// file alone, so every backend lays out text to the same numbers. Without
// the font file text keeps fixed-ratio metrics and draws nothing.
class Fonts {
 public:
  static Fonts& Default();
  explicit Fonts(std::string file);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  bool available();
  // Distance from one baseline to the next, and from the line's top to its baseline.
  float LineHeight(int size);
  float Ascent(int size);
  const Glyph& GetGlyph(char32_t c, int size);

  static constexpr int kMinSize = 1;
  static constexpr int kMaxSize = 400;

 private:
  TTF_Font* Open(int size);

  std::string file_;
  bool failed_ = false;
  std::map<int, TTF_Font*> fonts_;
  std::map<std::pair<int, char32_t>, Glyph> glyphs_;
};

}  // namespace engine
