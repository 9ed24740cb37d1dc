/*
 * Fits a fixed-size frame into a window, maps window positions back to it, and picks an opening
 * window size.
 */
#include "platform/engine/FrameFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

FrameFit FrameFit::Of(Vec2Int frame, Vec2Int window) {
  FrameFit fit{frame, Rect(0, 0, static_cast<float>(frame.x), static_cast<float>(frame.y))};
  // Without a usable size the area stays the frame itself at the origin, at scale 1.
  if (frame.x <= 0 || frame.y <= 0 || window.x <= 0 || window.y <= 0) return fit;
  // The smaller ratio fits both axes: 1280x720 in a 1000x1000 window gives 0.78125, so 1000x563
  // with its top at 218.
  const float scale = std::min(static_cast<float>(window.x) / static_cast<float>(frame.x),
                               static_cast<float>(window.y) / static_cast<float>(frame.y));
  // Whole pixels, so the picture's edges stay sharp and the bars even.
  const float width = std::round(static_cast<float>(frame.x) * scale);
  const float height = std::round(static_cast<float>(frame.y) * scale);
  fit.area = Rect(std::floor((static_cast<float>(window.x) - width) / 2.0f),
                  std::floor((static_cast<float>(window.y) - height) / 2.0f), width, height);
  return fit;
}

// Right and bottom edges are outside.
bool FrameFit::Contains(Vec2 window) const {
  return window.x >= area.xMin() && window.x < area.xMax() && window.y >= area.yMin() && window.y < area.yMax();
}

Vec2 FrameFit::ToFrame(Vec2 window) const {
  const float s = scale();
  // The scale is zero when the area's width rounded to nothing.
  if (s <= 0) return window;
  const float x = (window.x - area.x) / s;
  const float y = (window.y - area.y) / s;
  return {std::clamp(x, 0.0f, static_cast<float>(frame.x)), std::clamp(y, 0.0f, static_cast<float>(frame.y))};
}

Vec2Int WindowSizeFor(Vec2Int frame, Vec2Int usable, int decoration) {
  const int height = usable.y - std::max(0, decoration);
  if (frame.x <= 0 || frame.y <= 0 || usable.x <= 0 || height <= 0) return frame;
  // A 1600x1200 frame with 1600x630 usable and 30 of decoration scales by 0.5 to 800x600.
  const double scale = std::min({1.0, static_cast<double>(usable.x) / frame.x, static_cast<double>(height) / frame.y});
  return {std::max(1, static_cast<int>(std::floor(frame.x * scale))),
          std::max(1, static_cast<int>(std::floor(frame.y * scale)))};
}

}  // namespace engine
