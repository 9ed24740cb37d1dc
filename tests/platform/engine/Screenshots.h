#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/ImageCodec.h"
#include "platform/engine/Math.h"

namespace testing_support {

// The engine's last frame as the headless backend draws it, through a PNG in
// `folder`.
inline engine::RgbaImage Shot(engine::Engine& engine, const std::filesystem::path& folder) {
  const auto file = folder / "shot.png";
  std::string error;
  EXPECT_TRUE(engine.SaveScreenshot(file, error)) << error;
  engine::RgbaImage image;
  EXPECT_TRUE(engine::DecodeImageFile(file.string(), image, error)) << error;
  return image;
}

// The pixel at (x, y) from the top-left corner.
inline engine::Color PixelAt(const engine::RgbaImage& image, int x, int y) {
  const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

}  // namespace testing_support
