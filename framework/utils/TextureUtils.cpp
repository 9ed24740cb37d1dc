#include "framework/utils/TextureUtils.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include "framework/utils/Dbg.h"
#include "platform/http/HttpClient.h"

namespace {

constexpr std::string_view kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Base64Encode(const std::vector<uint8_t>& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    uint32_t block = uint32_t{bytes[i]} << 16;
    if (n > 1) block |= uint32_t{bytes[i + 1]} << 8;
    if (n > 2) block |= bytes[i + 2];
    for (size_t k = 0; k < 4; ++k)
      out += k <= n ? kBase64Alphabet[(block >> (18 - 6 * k)) & 0x3F] : '=';
  }
  return out;
}

std::vector<uint8_t> Base64Decode(std::string_view text) {
  const auto fail = [] { throw std::invalid_argument("The texture text is not valid Base64"); };
  if (text.size() % 4 != 0) fail();
  std::vector<uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    uint32_t block = 0;
    size_t padding = 0;
    for (size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      uint32_t value = 0;
      if (c == '=') {
        // Padding only at the end, and never in the first two places.
        if (i + 4 != text.size() || k < 2) fail();
        ++padding;
      } else {
        if (padding > 0) fail();
        const size_t at = kBase64Alphabet.find(c);
        if (at == std::string_view::npos) fail();
        value = static_cast<uint32_t>(at);
      }
      block = (block << 6) | value;
    }
    out.push_back(static_cast<uint8_t>(block >> 16));
    if (padding < 2) out.push_back(static_cast<uint8_t>(block >> 8));
    if (padding < 1) out.push_back(static_cast<uint8_t>(block));
  }
  return out;
}

struct SurfaceFreer {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFreer>;

// A growable in-memory stream for the PNG writer.
struct MemoryStream {
  std::vector<uint8_t> bytes;
  size_t position = 0;

  static MemoryStream& Of(SDL_RWops* ops) { return *static_cast<MemoryStream*>(ops->hidden.unknown.data1); }
  static Sint64 Size(SDL_RWops* ops) { return static_cast<Sint64>(Of(ops).bytes.size()); }
  static Sint64 Seek(SDL_RWops* ops, Sint64 offset, int whence) {
    auto& s = Of(ops);
    const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(s.position)
                                                                          : static_cast<Sint64>(s.bytes.size());
    if (base + offset < 0) return SDL_SetError("seek before the start");
    s.position = static_cast<size_t>(base + offset);
    return static_cast<Sint64>(s.position);
  }
  static size_t Read(SDL_RWops* ops, void* data, size_t size, size_t count) {
    auto& s = Of(ops);
    if (size == 0 || s.position >= s.bytes.size()) return 0;
    const size_t n = std::min(count, (s.bytes.size() - s.position) / size);
    std::memcpy(data, s.bytes.data() + s.position, n * size);
    s.position += n * size;
    return n;
  }
  static size_t Write(SDL_RWops* ops, const void* data, size_t size, size_t count) {
    auto& s = Of(ops);
    const size_t total = size * count;
    if (s.position + total > s.bytes.size()) s.bytes.resize(s.position + total);
    std::memcpy(s.bytes.data() + s.position, data, total);
    s.position += total;
    return count;
  }
  static int Close(SDL_RWops* ops) {
    SDL_FreeRW(ops);
    return 0;
  }
};

}  // namespace

std::string TextureUtils::GetBase64String(const engine::Texture& texture) {
  if (texture.width() <= 0 || texture.height() <= 0)
    throw std::invalid_argument("An empty texture cannot be written as PNG");
  std::vector<uint8_t> rgba = texture.pixels();
  Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), texture.width(), texture.height(), 32,
                                                     texture.width() * 4, SDL_PIXELFORMAT_RGBA32));
  if (!surface) throw std::runtime_error(std::string("Could not wrap the texture for PNG: ") + SDL_GetError());

  MemoryStream stream;
  SDL_RWops* ops = SDL_AllocRW();
  if (ops == nullptr) throw std::runtime_error("Could not make a PNG stream");
  ops->type = SDL_RWOPS_UNKNOWN;
  ops->size = MemoryStream::Size;
  ops->seek = MemoryStream::Seek;
  ops->read = MemoryStream::Read;
  ops->write = MemoryStream::Write;
  ops->close = MemoryStream::Close;
  ops->hidden.unknown.data1 = &stream;
  const int saved = IMG_SavePNG_RW(surface.get(), ops, 1);
  if (saved != 0) throw std::runtime_error(std::string("Could not encode the texture as PNG: ") + IMG_GetError());
  return Base64Encode(stream.bytes);
}

namespace {

// The image's pixels in a texture of the image's size.
void LoadImage(engine::Texture& texture, const uint8_t* data, size_t size) {
  if (size == 0) throw std::invalid_argument("The texture data holds no image");
  SDL_RWops* ops = SDL_RWFromConstMem(data, static_cast<int>(std::min<size_t>(size, INT32_MAX)));
  if (ops == nullptr) throw std::runtime_error(std::string("Could not read the texture data: ") + SDL_GetError());
  Surface loaded(IMG_Load_RW(ops, 1));
  if (!loaded) throw std::invalid_argument(std::string("The texture data is not a PNG or JPEG image: ") + IMG_GetError());
  Surface converted(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!converted) throw std::runtime_error(std::string("Could not convert the loaded image: ") + SDL_GetError());

  const int w = converted->w;
  const int h = converted->h;
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  SDL_LockSurface(converted.get());
  for (int y = 0; y < h; ++y)
    std::memcpy(rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(w) * 4,
                static_cast<const uint8_t*>(converted->pixels) + static_cast<ptrdiff_t>(y) * converted->pitch,
                static_cast<size_t>(w) * 4);
  SDL_UnlockSurface(converted.get());
  texture.SetPixels(w, h, std::move(rgba));
}

}  // namespace

std::shared_ptr<engine::Texture> TextureUtils::FromBase64String(std::string_view text, int32_t width,
                                                                int32_t height) {
  if (width < 0 || height < 0)
    throw std::invalid_argument("A texture cannot be " + std::to_string(width) + " x " + std::to_string(height));
  auto texture = std::make_shared<engine::Texture>(width, height, std::vector<uint8_t>{});
  const std::vector<uint8_t> bytes = Base64Decode(text);
  LoadImage(*texture, bytes.data(), bytes.size());
  return texture;
}

engine::Routine TextureUtils::GetRemoteTexture(http::HttpClient& client, std::string url, TextureCallback onSuccess,
                                               FailureCallback onFailure, std::optional<int32_t>,
                                               std::optional<int32_t>) {
  std::shared_ptr<http::Transfer> transfer = client.Send(http::Request{http::Method::Get, url, {}, {}});
  while (!transfer->isDone()) co_await engine::WaitForSecondsRealtime{0.033f};

  std::string error = transfer->error();
  std::shared_ptr<engine::Texture> texture;
  if (error.empty() && !transfer->succeeded()) error = "HTTP status " + std::to_string(transfer->statusCode());
  if (error.empty()) {
    try {
      texture = std::make_shared<engine::Texture>(0, 0, std::vector<uint8_t>{});
      const std::string& body = transfer->body();
      LoadImage(*texture, reinterpret_cast<const uint8_t*>(body.data()), body.size());
    } catch (const std::exception& e) {
      error = e.what();
    }
  }
  transfer.reset();
  if (!error.empty()) {
    Dbg::LogAsync(error + ", URL:" + url);
    if (onFailure) onFailure(url);
    co_return;
  }
  if (onSuccess) onSuccess(std::move(texture));
}

FloatColor TextureUtils::ColorLerpUnclamped(FloatColor c1, FloatColor c2, float t) {
  return {c1.r + (c2.r - c1.r) * t, c1.g + (c2.g - c1.g) * t, c1.b + (c2.b - c1.b) * t, c1.a + (c2.a - c1.a) * t};
}

void TextureUtils::Scale(engine::Texture& texture, int32_t newWidth, int32_t newHeight) {
  const int32_t w = texture.width();
  const int32_t h = texture.height();
  if (w < 2 || h < 2)
    throw std::invalid_argument("Scaling needs a source of at least 2 x 2 pixels, not " + std::to_string(w) + " x " +
                                std::to_string(h));
  if (newWidth < 1 || newHeight < 1)
    throw std::invalid_argument("Cannot scale a texture to " + std::to_string(newWidth) + " x " +
                                std::to_string(newHeight));
  const auto at = [&](int32_t x, int32_t y) { return FloatColor::From(texture.GetPixel(x, y)); };
  // w - 1 and h - 1: sample points stay short of the last row and column,
  // so every sample has a right and a lower neighbour.
  const float ratioX = static_cast<float>(w - 1) / static_cast<float>(newWidth);
  const float ratioY = static_cast<float>(h - 1) / static_cast<float>(newHeight);
  std::vector<uint8_t> scaled;
  scaled.reserve(static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight) * 4);
  for (int32_t y = 0; y < newHeight; ++y) {
    const float sy = static_cast<float>(y) * ratioY;
    const auto y0 = std::min(static_cast<int32_t>(std::floor(sy)), h - 2);
    const float fy = sy - static_cast<float>(y0);
    for (int32_t x = 0; x < newWidth; ++x) {
      const float sx = static_cast<float>(x) * ratioX;
      const auto x0 = std::min(static_cast<int32_t>(std::floor(sx)), w - 2);
      const float fx = sx - static_cast<float>(x0);
      const FloatColor top = ColorLerpUnclamped(at(x0, y0), at(x0 + 1, y0), fx);
      const FloatColor bottom = ColorLerpUnclamped(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx);
      const engine::Color c = ColorLerpUnclamped(top, bottom, fy).ToColor32();
      scaled.insert(scaled.end(), {c.r, c.g, c.b, c.a});
    }
  }
  texture.SetPixels(newWidth, newHeight, std::move(scaled));
}
