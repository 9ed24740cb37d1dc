/*
 * Turns characters into textures and pen advances through SDL_ttf, opening the typeface once for
 * each pixel size asked for. The metric calls and GetGlyph clamp the size and go through Open,
 * which keeps fonts in fonts_, while finished glyphs stay in glyphs_ under size and character. One
 * failed open sets failed_, and from then on new sizes get fixed ratios of the size and no images.
 */
#include "platform/engine/Fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/engine/ImageCodec.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {

int ClampSize(int size) { return std::clamp(size, Fonts::kMinSize, Fonts::kMaxSize); }

// Encodes one code point as one to four UTF-8 bytes. U+00E9 takes the second branch: 0xE9 >> 6 is
// 3, giving 0xC3, and its low six bits give 0xA9.
std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

}  // namespace

Fonts& Fonts::Default() {
  static Fonts fonts(ISLES_DEFAULT_FONT);
  return fonts;
}

Fonts::Fonts(std::string file) : file_(std::move(file)) {}

Fonts::~Fonts() {
  // The process may already have shut the font library down at exit.
  if (!TTF_WasInit()) return;
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
}

TTF_Font* Fonts::Open(int size) {
  size = ClampSize(size);
  // Looked up before failed_ is tested, so sizes opened earlier keep working after a later one
  // fails.
  if (auto it = fonts_.find(size); it != fonts_.end()) return it->second;
  if (failed_) return nullptr;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Warning(std::string("Text drawing unavailable: ") + TTF_GetError());
    failed_ = true;
    return nullptr;
  }
  TTF_Font* font = TTF_OpenFont(file_.c_str(), size);
  if (!font) {
    Log::Warning("Text drawing unavailable, no font at " + file_ + ": " + TTF_GetError());
    failed_ = true;
    return nullptr;
  }
  fonts_[size] = font;
  return font;
}

bool Fonts::available() { return Open(16) != nullptr; }

float Fonts::LineHeight(int size) {
  size = ClampSize(size);
  if (TTF_Font* f = Open(size)) return static_cast<float>(TTF_FontLineSkip(f));
  return static_cast<float>(size) * 1.17f;
}

float Fonts::Ascent(int size) {
  size = ClampSize(size);
  if (TTF_Font* f = Open(size)) return static_cast<float>(TTF_FontAscent(f));
  return static_cast<float>(size) * 0.93f;
}

// The reference stays valid as long as this Fonts: map nodes do not move and no entry is removed.
// Fallback glyphs are stored too.
const Glyph& Fonts::GetGlyph(char32_t c, int size) {
  size = ClampSize(size);
  const auto key = std::make_pair(size, c);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  Glyph glyph;
  TTF_Font* font = Open(size);
  if (!font) {
    glyph.advance = static_cast<float>(size) * 0.55f;
    return glyphs_[key] = glyph;
  }
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) != 0) {
    // A character the font lacks: its missing-glyph box.
    TTF_GlyphMetrics32(font, 0xFFFD, &minx, &maxx, &miny, &maxy, &advance);
  }
  glyph.advance = static_cast<float>(advance);
  // A glyph reaching left of the pen, say minx -2, is drawn 2 pixels to the left; a positive minx
  // gives 0.
  glyph.offsetX = static_cast<float>(std::min(0, minx));
  if (c != U' ' && c != U'\t' && c != U'\n') {
    const std::string text = Utf8(c);
    // Rendered white so that the vertex colour chosen at draw time sets the text's colour.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface) {
      RgbaImage image;
      std::string error;
      if (CopySurfaceRgba(surface, image, error))
        glyph.image = std::make_shared<Texture>(image.width, image.height, std::move(image.pixels), "glyph");
      SDL_FreeSurface(surface);
    }
  }
  return glyphs_[key] = glyph;
}

}  // namespace engine
