/*
 * Converts textures to and from encoded images and resizes them. Both loading paths, Base64 text
 * and HTTP download, end in LoadImage, which decodes the bytes and then replaces the texture's
 * pixels and size. The download reports its outcome through callbacks, where the other functions
 * throw. Scale builds the new pixels in a separate buffer and hands them to the texture at the
 * end.
 */
#include "framework/utils/TextureUtils.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

#include "framework/utils/Base64.h"
#include "framework/utils/Dbg.h"
#include "platform/engine/ImageCodec.h"
#include "platform/http/HttpClient.h"

std::string TextureUtils::GetBase64String(const engine::Texture& texture) {
  if (texture.width() <= 0 || texture.height() <= 0)
    throw std::invalid_argument("An empty texture cannot be written as PNG");
  std::vector<uint8_t> png;
  std::string error;
  if (!engine::EncodePng(texture.width(), texture.height(), texture.pixels(), png, error))
    throw std::runtime_error("Could not encode the texture as PNG: " + error);
  // The length is passed explicitly because PNG data contains zero bytes, which would cut a C
  // string short.
  return Base64Encode(std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

namespace {

// The image's pixels in a texture of the image's size.
void LoadImage(engine::Texture& texture, std::span<const uint8_t> bytes) {
  if (bytes.empty()) throw std::invalid_argument("The texture data holds no image");
  engine::RgbaImage image;
  std::string error;
  if (!engine::DecodeImage(bytes, image, error))
    throw std::invalid_argument("The texture data is not a PNG or JPEG image: " + error);
  // Reached only after a successful decode, so a bad image leaves the texture as it was.
  texture.SetPixels(image.width, image.height, std::move(image.pixels));
}

}  // namespace

std::shared_ptr<engine::Texture> TextureUtils::FromBase64String(std::string_view text, int32_t width, int32_t height) {
  if (width < 0 || height < 0)
    throw std::invalid_argument("A texture cannot be " + std::to_string(width) + " x " + std::to_string(height));
  // Starts without pixels in the requested size; LoadImage then overrides that size, so asking for
  // 16 x 16 with a 64 x 64 image gives 64 x 64.
  auto texture = std::make_shared<engine::Texture>(width, height, std::vector<uint8_t>{});
  const std::vector<uint8_t> bytes = Base64Decode(text);
  LoadImage(*texture, bytes);
  return texture;
}

// The url is taken by value so that the coroutine keeps its own copy across the waits; a reference
// could dangle once the caller moves on.
engine::Routine TextureUtils::GetRemoteTexture(http::HttpClient& client, std::string url, TextureCallback onSuccess,
                                               FailureCallback onFailure, std::optional<int32_t>,
                                               std::optional<int32_t>) {
  std::shared_ptr<http::Transfer> transfer = client.Send(http::Request{http::Method::Get, url, {}, {}});
  while (!transfer->isDone()) co_await engine::WaitForSecondsRealtime{0.033f};

  // A transfer error takes precedence; the status is looked at only when there is none.
  std::string error = transfer->error();
  std::shared_ptr<engine::Texture> texture;
  if (error.empty() && !transfer->succeeded()) error = "HTTP status " + std::to_string(transfer->statusCode());
  if (error.empty()) {
    // Decoding failures become error text here, so they reach onFailure like a failed request
    // instead of leaving the routine as an exception.
    try {
      texture = std::make_shared<engine::Texture>(0, 0, std::vector<uint8_t>{});
      const std::string& body = transfer->body();
      LoadImage(*texture, std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
    } catch (const std::exception& e) {
      error = e.what();
    }
  }
  // Lets go of the response before the callbacks run. Nothing below needs it: error is a copy, and
  // the body reference has gone out of scope.
  transfer.reset();
  if (!error.empty()) {
    Dbg::LogAsync(error + ", URL:" + http::UrlForLog(url));
    if (onFailure) onFailure(url);
    co_return;
  }
  if (onSuccess) onSuccess(std::move(texture));
}

// With t outside 0 to 1 the result extrapolates: 0.2 and 0.6 at t = 1.5 give 0.8.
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
  // Reads the live texture by reference, so its pixels must stay unchanged until the loops are
  // done.
  const auto at = [&](int32_t x, int32_t y) { return FloatColor::From(texture.GetPixel(x, y)); };
  // w - 1 and h - 1: sample points stay short of the last row and column,
  // so every sample has a right and a lower neighbour.
  const float ratioX = static_cast<float>(w - 1) / static_cast<float>(newWidth);
  // Going from 5 rows to 8 gives a step of 4 / 8 = 0.5; the last new row, 7, samples at 3.5,
  // halfway between rows 3 and 4.
  const float ratioY = static_cast<float>(h - 1) / static_cast<float>(newHeight);
  std::vector<uint8_t> scaled;
  // Widened before multiplying, since the product of two large 32-bit sizes could overflow.
  scaled.reserve(static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight) * 4);
  for (int32_t y = 0; y < newHeight; ++y) {
    const float sy = static_cast<float>(y) * ratioY;
    // The cap at h - 2 covers float rounding that lands on the last row; y0 + 1 would otherwise be
    // outside the texture.
    const auto y0 = std::min(static_cast<int32_t>(std::floor(sy)), h - 2);
    const float fy = sy - static_cast<float>(y0);
    for (int32_t x = 0; x < newWidth; ++x) {
      const float sx = static_cast<float>(x) * ratioX;
      const auto x0 = std::min(static_cast<int32_t>(std::floor(sx)), w - 2);
      const float fx = sx - static_cast<float>(x0);
      // Blends along x in the upper and the lower row first, then between the two results along y.
      const FloatColor top = ColorLerpUnclamped(at(x0, y0), at(x0 + 1, y0), fx);
      const FloatColor bottom = ColorLerpUnclamped(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx);
      const engine::Color c = ColorLerpUnclamped(top, bottom, fy).ToColor32();
      scaled.insert(scaled.end(), {c.r, c.g, c.b, c.a});
    }
  }
  texture.SetPixels(newWidth, newHeight, std::move(scaled));
}
