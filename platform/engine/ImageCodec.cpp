/*
 * Converts between encoded images and tightly packed pixel buffers by way of SDL surfaces.
 * Decoding loads a surface from memory or a file, then copies it out as RGBA through
 * CopySurfaceRgba. Encoding checks the buffer size, wraps the caller's pixels in a surface and has
 * SDL_image write the PNG through a stream backed by a vector. Surfaces made along the way are
 * owned by a smart pointer, so early returns free them.
 */
#include "platform/engine/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

namespace engine {

namespace {

struct SurfaceFreer {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFreer>;

// A growable in-memory stream for the PNG writer.
struct MemoryStream {
  // Refers to the caller's vector, so written bytes land there directly and nothing is copied at
  // the end.
  std::vector<uint8_t>& bytes;
  size_t position = 0;

  // Finds the stream behind SDL's callback argument; EncodeSurfacePng must have stored its address
  // in data1 first.
  static MemoryStream& Of(SDL_RWops* ops) { return *static_cast<MemoryStream*>(ops->hidden.unknown.data1); }
  static Sint64 Size(SDL_RWops* ops) { return static_cast<Sint64>(Of(ops).bytes.size()); }
  // With 10 bytes held, an offset of -4 from the end gives position 6. A position past the end is
  // allowed: Read returns 0 there, and Write fills the gap with zeros.
  static Sint64 Seek(SDL_RWops* ops, Sint64 offset, int whence) {
    auto& s = Of(ops);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? static_cast<Sint64>(s.position)
                                                : static_cast<Sint64>(s.bytes.size());
    if (base + offset < 0) return SDL_SetError("seek before the start");
    s.position = static_cast<size_t>(base + offset);
    return static_cast<Sint64>(s.position);
  }
  static size_t Read(SDL_RWops* ops, void* data, size_t size, size_t count) {
    auto& s = Of(ops);
    // Guards the division below against a zero size and the subtraction against wrapping when the
    // position is past the end.
    if (size == 0 || s.position >= s.bytes.size()) return 0;
    // Only whole items are read: with 10 bytes left, size 4 and count 5 give 2 items, 8 bytes.
    const size_t n = std::min(count, (s.bytes.size() - s.position) / size);
    std::memcpy(data, s.bytes.data() + s.position, n * size);
    s.position += n * size;
    return n;
  }
  static size_t Write(SDL_RWops* ops, const void* data, size_t size, size_t count) {
    auto& s = Of(ops);
    const size_t total = size * count;
    // Grows only past the current end, so writing after a backward seek overwrites in place: 8
    // bytes at position 6 of 10 make 14.
    if (s.position + total > s.bytes.size()) s.bytes.resize(s.position + total);
    std::memcpy(s.bytes.data() + s.position, data, total);
    s.position += total;
    return count;
  }
  static int Close(SDL_RWops* ops) {
    // Frees only the SDL handle; the stream is a local of EncodeSurfacePng and the bytes are its
    // caller's.
    SDL_FreeRW(ops);
    return 0;
  }
};

// Takes ownership of the loaded surface and frees it whether or not the copy succeeds.
bool FromLoaded(SDL_Surface* loaded, RgbaImage& out, std::string& error) {
  if (!loaded) {
    error = std::string("not a PNG or JPEG image: ") + IMG_GetError();
    return false;
  }
  Surface owned(loaded);
  return CopySurfaceRgba(owned.get(), out, error);
}

}  // namespace

bool CopySurfaceRgba(SDL_Surface* surface, RgbaImage& out, std::string& error) {
  Surface rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) {
    error = std::string("could not convert the image: ") + SDL_GetError();
    return false;
  }
  // Rows are copied one by one because a surface's pitch may exceed its width in bytes, while the
  // output has no padding: a width of 3 takes 12 bytes a row.
  const size_t row = static_cast<size_t>(rgba->w) * 4;
  out.width = rgba->w;
  out.height = rgba->h;
  out.pixels.resize(row * static_cast<size_t>(rgba->h));
  SDL_LockSurface(rgba.get());
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(out.pixels.data() + static_cast<size_t>(y) * row,
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch, row);
  SDL_UnlockSurface(rgba.get());
  return true;
}

bool DecodeImage(std::span<const uint8_t> bytes, RgbaImage& out, std::string& error) {
  // SDL takes the length as an int, so a larger size must be refused before the cast.
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
    error = bytes.empty() ? "no image data" : "the image data is too large";
    return false;
  }
  SDL_RWops* ops = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (ops == nullptr) {
    error = std::string("could not read the image data: ") + SDL_GetError();
    return false;
  }
  // The 1 hands the stream to SDL_image to close.
  return FromLoaded(IMG_Load_RW(ops, 1), out, error);
}

bool DecodeImageFile(const std::string& file, RgbaImage& out, std::string& error) {
  return FromLoaded(IMG_Load(file.c_str()), out, error);
}

namespace {

// Takes ownership of the surface, and accepts null so that callers can pass the result of SDL's
// create call unchecked. Freeing it leaves the pixels alone, since they were only wrapped.
bool EncodeSurfacePng(SDL_Surface* wrapped, std::vector<uint8_t>& png, std::string& error) {
  Surface surface(wrapped);
  if (!surface) {
    error = std::string("could not wrap the pixels: ") + SDL_GetError();
    return false;
  }
  png.clear();
  MemoryStream stream{png};
  SDL_RWops* ops = SDL_AllocRW();
  if (ops == nullptr) {
    error = "could not make a PNG stream";
    return false;
  }
  ops->type = SDL_RWOPS_UNKNOWN;
  ops->size = MemoryStream::Size;
  ops->seek = MemoryStream::Seek;
  ops->read = MemoryStream::Read;
  ops->write = MemoryStream::Write;
  ops->close = MemoryStream::Close;
  ops->hidden.unknown.data1 = &stream;
  // The 1 makes SDL_image close the stream, which runs Close. On failure the output may already
  // hold part of a PNG.
  if (IMG_SavePNG_RW(surface.get(), ops, 1) != 0) {
    error = std::string("could not encode the PNG: ") + IMG_GetError();
    return false;
  }
  return true;
}

bool PngPixelsFit(int width, int height, size_t bytes, size_t perPixel, std::string& error) {
  // The signs are checked before the casts, which would turn a negative size into a huge one. A 2
  // x 2 RGBA image needs exactly 16 bytes.
  if (width > 0 && height > 0 && bytes == static_cast<size_t>(width) * static_cast<size_t>(height) * perPixel)
    return true;
  error = "the pixels do not make a " + std::to_string(width) + " x " + std::to_string(height) + " image";
  return false;
}

}  // namespace

bool EncodePng(int width, int height, std::span<const uint8_t> rgba, std::vector<uint8_t>& png, std::string& error) {
  if (!PngPixelsFit(width, height, rgba.size(), 4, error)) return false;
  // SDL only reads the pixels; the surface merely wraps them.
  return EncodeSurfacePng(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                             width * 4, SDL_PIXELFORMAT_RGBA32),
                          png, error);
}

bool EncodePngRgb(int width, int height, std::span<const uint8_t> rgb, std::vector<uint8_t>& png, std::string& error) {
  if (!PngPixelsFit(width, height, rgb.size(), 3, error)) return false;
  return EncodeSurfacePng(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgb.data()), width, height, 24,
                                                             width * 3, SDL_PIXELFORMAT_RGB24),
                          png, error);
}

}  // namespace engine
