/*
 * Turns a sprite and its object's transform into four pixel corners and a texture rectangle, and
 * draws them as one quad. Scale, rotation and position are applied in that order in world units,
 * and only then are the corners converted to pixels. A missing sprite takes the same path up to
 * the corners, so its placeholder stands where the picture would.
 */
#include "platform/engine/SpriteRenderer.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/Rotate.h"

namespace engine {

const FieldTable<SpriteRenderer>& SpriteRenderer::Fields() {
  static const FieldTable<SpriteRenderer> table = FieldTable<SpriteRenderer>()
                                                      .Field("sprite", &SpriteRenderer::sprite)
                                                      .Field("color", &SpriteRenderer::color)
                                                      .Field("sortingOrder", &SpriteRenderer::sortingOrder);
  return table;
}

Vec2 SpriteRenderer::size() const {
  if (!sprite || sprite->missing() || sprite->pixelsPerUnit <= 0) return {1, 1};
  return sprite->size() * (1.0f / sprite->pixelsPerUnit);
}

void SpriteRenderer::DrawWorld(Graphics& graphics, const WorldToPixels& toPixels) const {
  const Vec3 scale = gameObject()->lossyScale();
  // The absolute scale keeps the corner order, so a negative scale does not mirror the picture. A
  // 200 by 100 sprite at 100 pixels per unit and scale (-2, 1) gets half sizes 2 and 0.5.
  const Vec2 half = Vec2{size().x * std::fabs(scale.x), size().y * std::fabs(scale.y)} * 0.5f;
  const Vec3 p = gameObject()->position();
  // Bottom-left, top-left, top-right, bottom-right, turned with the object.
  const float turn = gameObject()->rotation();
  const Vec2 offsets[4] = {{-half.x, -half.y}, {-half.x, half.y}, {half.x, half.y}, {half.x, -half.y}};
  Vec2 corners[4];
  for (int i = 0; i < 4; ++i) {
    const Vec2 at = p.xy() + Rotate(offsets[i], turn);
    corners[i] = toPixels.Apply({at.x, at.y, 0});
  }
  if (!sprite || sprite->missing()) {
    graphics.DrawPlaceholder(corners, sprite ? sprite->name : gameObject()->name(), color.a);
    return;
  }
  const float tw = static_cast<float>(sprite->texture->width()), th = static_cast<float>(sprite->texture->height());
  // Texture pixels become fractions of the texture: x 64 and width 32 in a 256-pixel-wide texture
  // give 0.25 and 0.125.
  const Rect uv{sprite->rect.x / tw, sprite->rect.y / th, sprite->rect.width / tw, sprite->rect.height / th};
  graphics.DrawQuad(sprite->texture.get(), corners, uv, color);
}

}  // namespace engine
