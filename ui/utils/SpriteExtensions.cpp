/*
 * Replaces the alpha of one image or a list of them.
 */
#include "ui/utils/SpriteExtensions.h"

#include <cmath>

#include "platform/ui/Graphic.h"

namespace SpriteExtensions {

void SetAlpha(ui::Image& image, float alpha) {
  engine::Color color = image.color();
  // Clamped before scaling so that it fits a byte: 0.5 gives 127.5, which rounds to 128.
  color.a = static_cast<uint8_t>(std::lround(std::fmax(0.0f, std::fmin(1.0f, alpha)) * 255));
  image.SetColor(color);
}

void SetAlpha(std::span<ui::Image* const> images, float alpha) {
  for (ui::Image* image : images)
    if (image) SetAlpha(*image, alpha);
}

}  // namespace SpriteExtensions
