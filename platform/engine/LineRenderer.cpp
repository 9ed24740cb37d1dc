/*
 * Keeps two world points and turns them into one filled quad at draw time. The points go through
 * the world-to-pixel mapping first, so direction and widths are worked out in pixels.
 */
#include "platform/engine/LineRenderer.h"

#include <cmath>

#include "platform/engine/ColorLerp.h"
#include "platform/engine/Graphics.h"

namespace engine {

const FieldTable<LineRenderer>& LineRenderer::Fields() {
  using T = LineRenderer;
  static const FieldTable<T> table = FieldTable<T>()
                                         .Field("startWidth", &T::startWidth)
                                         .Field("endWidth", &T::endWidth)
                                         .Field("startColor", &T::startColor)
                                         .Field("endColor", &T::endColor);
  return table;
}

void LineRenderer::SetPosition(int32_t index, Vec3 position) {
  if (index < 0 || index >= kPositionCount) return;
  points_[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int32_t index) const {
  if (index < 0 || index >= kPositionCount) return {};
  return points_[static_cast<size_t>(index)];
}

void LineRenderer::DrawWorld(Graphics& graphics, const WorldToPixels& toPixels) const {
  if (!isActiveAndEnabled()) return;
  const Vec2 a = toPixels.Apply(points_[0]);
  const Vec2 b = toPixels.Apply(points_[1]);
  float nx = -(b.y - a.y), ny = b.x - a.x;
  const float length = std::sqrt(nx * nx + ny * ny);
  // Points that fall on the same pixel position give no direction; the division below would yield
  // infinities or NaN.
  if (length < 1e-6f) return;
  nx /= length;
  ny /= length;
  const float halfStart = startWidth * 0.5f * toPixels.pixelsPerUnit;
  const float halfEnd = endWidth * 0.5f * toPixels.pixelsPerUnit;
  // The corners run round the outline, so the sides do not cross. With a = (0,0), b = (10,0), half
  // widths 1 and 2, the normal is (0,1) and the corners are (0,1), (10,2), (10,-2), (0,-1).
  const Vec2 corners[4] = {{a.x + nx * halfStart, a.y + ny * halfStart},
                           {b.x + nx * halfEnd, b.y + ny * halfEnd},
                           {b.x - nx * halfEnd, b.y - ny * halfEnd},
                           {a.x - nx * halfStart, a.y - ny * halfStart}};
  // One quad takes one colour: the line's middle.
  graphics.FillQuad(corners, LerpColor(startColor, endColor, 0.5f));
}

}  // namespace engine
