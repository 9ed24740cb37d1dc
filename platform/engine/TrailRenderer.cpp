/*
 * Keeps a list of aged points and draws each joined pair of neighbours as a quad. LateUpdate ages
 * and drops points before it may lay a new one at the back, so the list stays ordered from oldest
 * to newest. DrawWorld derives width and colour from age alone, and breaks between lines are marks
 * on the points, so several lines can fade in one list.
 */
#include "platform/engine/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ColorLerp.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphics.h"

namespace engine {

const FieldTable<TrailRenderer>& TrailRenderer::Fields() {
  using T = TrailRenderer;
  static const FieldTable<T> table = FieldTable<T>()
                                         .Field("time", &T::time)
                                         .Field("minVertexDistance", &T::minVertexDistance)
                                         .Field("startWidth", &T::startWidth)
                                         .Field("endWidth", &T::endWidth)
                                         .Field("startColor", &T::startColor)
                                         .Field("endColor", &T::endColor)
                                         .Field("emitting", &T::emitting);
  return table;
}

void TrailRenderer::On() {
  if (on_) return;
  on_ = true;
  // The new line waits for the next LateUpdate, so a move made after this call in the same frame
  // still counts as part of the jump.
  breakLine_ = true;
}

void TrailRenderer::LateUpdate() {
  const float dt = gameObject()->engine().time().deltaTime;
  // Ageing comes before the early return, so the line goes on fading while nothing is emitted.
  for (Point& p : points_) p.age += dt;
  std::erase_if(points_, [this](const Point& p) { return p.age >= time; });
  if (!emitting || !on_ || time <= 0) return;
  const Vec3 at = gameObject()->position();
  if (breakLine_) {
    breakLine_ = false;
    // The mark is needed only when older points remain to be kept apart. This point skips the
    // distance test, so a line can restart right where the last one ended.
    points_.push_back({at, 0, !points_.empty()});
    return;
  }
  if (!points_.empty()) {
    const Vec3 last = points_.back().position;
    const float dx = at.x - last.x, dy = at.y - last.y, dz = at.z - last.z;
    if (std::sqrt(dx * dx + dy * dy + dz * dz) < minVertexDistance) return;
  }
  points_.push_back({at, 0});
}

void TrailRenderer::DrawWorld(Graphics& graphics, const WorldToPixels& toPixels) const {
  if (points_.size() < 2 || time <= 0) return;
  // Whether points i and i + 1 lie on one line.
  auto joined = [&](size_t i) { return i + 1 < points_.size() && !points_[i + 1].startsLine; };
  // Each point's two edge points, across the line's direction there.
  auto ends = [&](size_t i, Vec2& left, Vec2& right) {
    const Point& p = points_[i];
    // The last point of a line has no segment ahead and takes the direction of the one behind. `i
    // - 1` exists because the loop below calls this only for the two ends of a joined pair.
    const size_t from = joined(i) ? i : i - 1;
    const Vec2 a = toPixels.Apply(points_[from].position);
    const Vec2 b = toPixels.Apply(points_[from + 1].position);
    const Vec2 at = toPixels.Apply(p.position);
    float nx = -(b.y - a.y), ny = b.x - a.x;
    const float length = std::sqrt(nx * nx + ny * ny);
    // Two points on the same pixel give no direction; skipping the division avoids dividing by
    // zero and leaves the quad's end with almost no width.
    if (length > 1e-6f) {
      nx /= length;
      ny /= length;
    }
    const float t = std::clamp(p.age / time, 0.0f, 1.0f);
    // With widths 0.2 to 0 and a time of 0.5, a point aged 0.25 has t 0.5 and width 0.1, so each
    // edge lies 0.05 units from the line.
    const float half = (startWidth + (endWidth - startWidth) * t) * 0.5f * toPixels.pixelsPerUnit;
    left = {at.x + nx * half, at.y + ny * half};
    right = {at.x - nx * half, at.y - ny * half};
  };
  for (size_t i = 0; i + 1 < points_.size(); ++i) {
    if (!joined(i)) continue;
    Vec2 left0, right0, left1, right1;
    ends(i, left0, right0);
    ends(i + 1, left1, right1);
    // The whole quad takes the colour of its newer end.
    const float t = std::clamp(points_[i + 1].age / time, 0.0f, 1.0f);
    const Vec2 corners[4] = {left0, left1, right1, right0};
    graphics.FillQuad(corners, LerpColor(startColor, endColor, t));
  }
}

}  // namespace engine
