#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/utils/FloatColor.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Sprites.h"

namespace http {
class HttpClient;
}

// Texture operations. Failures (undecodable data, sizes a PNG cannot hold)
// are std::invalid_argument or std::runtime_error with what went wrong.
class TextureUtils {
 public:
  using TextureCallback = std::function<void(std::shared_ptr<engine::Texture> texture)>;
  using FailureCallback = std::function<void(const std::string& url)>;

  // Downloads a PNG or JPEG image through `client` (which must outlive the
  // routine), checking every 33 ms of real time whether the request is done.
  // A failed request, a non-2xx status or an undecodable image writes the
  // reason followed by ", URL:" and the address as an information line and
  // calls onFailure with the address. Either callback may be empty; width
  // and height are accepted and not used.
  static engine::Routine GetRemoteTexture(http::HttpClient& client, std::string url, TextureCallback onSuccess,
                                          FailureCallback onFailure, std::optional<int32_t> width = {},
                                          std::optional<int32_t> height = {});
  // The texture as PNG, in Base64 (RFC 4648, padded).
  static std::string GetBase64String(const engine::Texture& texture);
  // A texture of the given size into which the Base64 PNG or JPEG image is
  // loaded; loading takes the image's own size.
  static std::shared_ptr<engine::Texture> FromBase64String(std::string_view text, int32_t width, int32_t height);
  // Resizes in place by bilinear sampling; the source needs at least 2 x 2
  // pixels and the new size at least 1 x 1.
  static void Scale(engine::Texture& texture, int32_t newWidth, int32_t newHeight);
  // c1 + (c2 - c1) * t per channel, t not clamped.
  static FloatColor ColorLerpUnclamped(FloatColor c1, FloatColor c2, float t);
};
