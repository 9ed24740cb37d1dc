#pragma once

#include <span>

namespace ui {
class Image;
}

// Alpha setters that keep red, green and blue.
namespace SpriteExtensions {

void SetAlpha(ui::Image& image, float alpha);
// In order; null entries are skipped.
void SetAlpha(std::span<ui::Image* const> images, float alpha);

}  // namespace SpriteExtensions
