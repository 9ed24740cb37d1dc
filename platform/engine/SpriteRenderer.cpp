#include "platform/engine/SpriteRenderer.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Graphics.h"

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
  const Vec2 half = Vec2{size().x * std::fabs(scale.x), size().y * std::fabs(scale.y)} * 0.5f;
  const Vec3 p = gameObject()->position();
  const Vec2 lo = toPixels.Apply({p.x - half.x, p.y - half.y, 0});
  const Vec2 hi = toPixels.Apply({p.x + half.x, p.y + half.y, 0});
  const Vec2 corners[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
  if (!sprite || sprite->missing()) {
    graphics.DrawPlaceholder(corners, sprite ? sprite->name : gameObject()->name(), color.a);
    return;
  }
  const float tw = static_cast<float>(sprite->texture->width()), th = static_cast<float>(sprite->texture->height());
  const Rect uv{sprite->rect.x / tw, sprite->rect.y / th, sprite->rect.width / tw, sprite->rect.height / th};
  graphics.DrawQuad(sprite->texture.get(), corners, uv, color);
}

}  // namespace engine
