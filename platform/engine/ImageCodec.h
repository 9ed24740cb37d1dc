#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

// RGBA pixels, rows from the top, as textures hold them.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};

// The surface's pixels converted to RGBA; false with `error` when SDL cannot
// convert it. The surface stays the caller's.
bool CopySurfaceRgba(SDL_Surface* surface, RgbaImage& out, std::string& error);

// A PNG or JPEG image in memory, decoded; false with `error` otherwise.
bool DecodeImage(std::span<const uint8_t> bytes, RgbaImage& out, std::string& error);
// A PNG or JPEG image file, decoded.
bool DecodeImageFile(const std::string& file, RgbaImage& out, std::string& error);

// RGBA pixels as a PNG file in memory.
bool EncodePng(int width, int height, std::span<const uint8_t> rgba, std::vector<uint8_t>& png, std::string& error);
// 8-bit RGB pixels (three bytes each, rows from the top) as a PNG of
// red, green and blue, without alpha.
bool EncodePngRgb(int width, int height, std::span<const uint8_t> rgb, std::vector<uint8_t>& png, std::string& error);

}  // namespace engine
