/*
 * Turns images, raw textures and gradients into coloured triangles and answers hit tests on them.
 * Each Draw reads its rectangle and drawColor, picks a shape, and hands pieces to
 * DrawContext::Quad, which shades every corner and maps it to the screen; only the radial fill
 * builds its own triangles. Geometry stays in the rectangle's local space, y up, until that last
 * step, while texture coordinates run from the top, so v is flipped wherever the two meet. Sprites
 * reported as missing are turned aside before their texture is read.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace ui {

namespace {

// The colour's own alpha scaled by the context's, rounded: 0.5 of 255 is 127.5 and gives 128.
uint8_t AlphaByte(float alpha, Color c) {
  return static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * static_cast<float>(c.a)));
}

}  // namespace

// The gradient is looked up by the point's place within bounds, then the context's alpha is
// applied to the product.
Color DrawContext::Shade(Color base, Vec2 local, const Rect& bounds) const {
  if (gradient) base = Multiply(base, gradient->At(local, bounds));
  return WithAlpha(base, alpha);
}

// Draws one piece of a shape. `bounds` is the whole shape, so a gradient runs on across the cells
// of a sliced image or a partly filled one instead of restarting in each.
void DrawContext::Quad(const engine::Texture* texture, const Rect& local, Rect uv, Color color,
                       const Rect& bounds) const {
  if (local.width == 0 || local.height == 0) return;
  // Bottom-left, top-left, top-right, bottom-right; the texture coordinates and indices below
  // follow this order.
  const Vec2 l[4] = {{local.xMin(), local.yMin()},
                     {local.xMin(), local.yMax()},
                     {local.xMax(), local.yMax()},
                     {local.xMax(), local.yMin()}};
  // The bottom corners take the larger v, since v grows downwards.
  const Vec2 uvs[4] = {
      {uv.x, uv.y + uv.height}, {uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height}};
  engine::Vertex2D v[4];
  bool visible = false;
  for (int i = 0; i < 4; ++i) {
    v[i] = {toScreen * l[i], Shade(color, l[i], bounds), uvs[i]};
    // One corner with some alpha is enough to draw, because the colour blends across the quad.
    // Only a quad with four clear corners is dropped.
    visible = visible || v[i].color.a > 0;
  }
  if (!visible) return;
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  graphics.DrawTriangles(texture, v, 4, kIndices, 6);
}

const engine::FieldTable<Graphic>& Graphic::Fields() {
  static const engine::FieldTable<Graphic> table = engine::FieldTable<Graphic>()
                                                       .Property("color", &Graphic::color, &Graphic::SetColor)
                                                       .Field("raycastTarget", &Graphic::raycastTarget)
                                                       .Property("maskable", &Graphic::maskable, &Graphic::SetMaskable)
                                                       .Method("SetColor", &Graphic::SetColor);
  return table;
}

void Graphic::Awake() {
  if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(*gameObject()); }

// The nearest enabled canvas, the graphic's own object included. It may be a nested one, unlike
// Canvas::rootCanvas.
Canvas* Graphic::canvas() const {
  for (engine::GameObject* o = gameObject(); o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) return c;
  return nullptr;
}

bool Graphic::HitTest(Vec2 local) const {
  const RectTransform* rt = rectTransform();
  return rt && rt->rect().Contains(local);
}

// The set colour times the state tint, then the fade. The context's alpha is not in here; Shade
// applies it while drawing.
Color Graphic::drawColor() const { return WithAlpha(Multiply(color_, stateTint_), fadeAlpha_); }

const engine::EnumInfo& ImageTypeNames() {
  static const engine::EnumInfo info{"ImageType", {{"Simple", 0}, {"Sliced", 1}, {"Filled", 2}}};
  return info;
}

const engine::EnumInfo& FillMethodNames() {
  static const engine::EnumInfo info{"FillMethod", {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}}};
  return info;
}

const engine::FieldTable<Image>& Image::Fields() {
  static const engine::FieldTable<Image> table =
      engine::FieldTable<Image>()
          .Inherit(Graphic::Fields())
          .Property("sprite", &Image::sprite, &Image::SetSprite)
          .Property("type", &Image::type, &Image::SetType, &ImageTypeNames())
          .Property("preserveAspect", &Image::preserveAspect, &Image::SetPreserveAspect)
          .Property("fillCenter", &Image::fillCenter, &Image::SetFillCenter)
          .Property("fillMethod", &Image::fillMethod, &Image::SetFillMethod, &FillMethodNames())
          .Property("fillOrigin", &Image::fillOrigin, &Image::SetFillOrigin)
          .Property("fillClockwise", &Image::fillClockwise, &Image::SetFillClockwise)
          .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
          .Property("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier, &Image::SetPixelsPerUnitMultiplier)
          .Field("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold)
          .Method("SetSprite", &Image::SetSprite);
  return table;
}

// The size an image asks of its layout follows its sprite.
void Image::SetSprite(engine::SpritePtr s) { SetSetting(*this, sprite_, std::move(s)); }

// NaN is replaced first, because clamp would let it through. 1.7 is stored as 1 and -0.2 as 0.
void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(std::isnan(amount) ? 0.0f : amount, 0.0f, 1.0f); }

// The largest rectangle of the sprite's proportions that fits, centred. A 200x100 sprite in a
// 300x300 rectangle becomes 300x150, moved up by 75. Empty sizes return r as it is, which keeps
// the divisions valid.
Rect Image::AspectRect(const Rect& r) const {
  if (!preserveAspect_ || !sprite_ || sprite_->rect.width <= 0 || sprite_->rect.height <= 0 || r.width <= 0 ||
      r.height <= 0)
    return r;
  const float aspect = sprite_->rect.width / sprite_->rect.height;
  Rect out = r;
  if (r.width / r.height > aspect) {
    out.width = r.height * aspect;
    out.x = r.x + (r.width - out.width) / 2;
  } else {
    out.height = r.width / aspect;
    out.y = r.y + (r.height - out.height) / 2;
  }
  return out;
}

// Pixels to fractions of the texture: a sprite 64 wide in a texture 256 wide spans 0.25. Reads the
// texture without a check, so the callers here first make sure the sprite is not missing.
Rect SpriteUv(const engine::Sprite& s) {
  const float tw = static_cast<float>(s.texture->width()), th = static_cast<float>(s.texture->height());
  return {s.rect.x / tw, s.rect.y / th, s.rect.width / tw, s.rect.height / th};
}

NineSlice SliceSprite(const engine::Sprite& s, const Rect& r, float pixelsPerUnitMultiplier) {
  const Vec4 b = s.border;  // left, bottom, right, top
  // Local units per border pixel. At 100 pixels per unit and multiplier 1 a border pixel is one
  // unit; at 200 a 20 pixel border is 10 units wide. A multiplier of zero or less counts as 1.
  const float k = 100.0f / (s.pixelsPerUnit * (pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1));
  float left = b.x * k, bottom = b.y * k, right = b.z * k, top = b.w * k;
  // Borders too wide for the rectangle shrink together in proportion: 30 and 30 in a width of 40
  // become 20 and 20, leaving no middle. The texture cuts below use the full borders, so corners
  // are squeezed, not cropped.
  if (left + right > r.width && left + right > 0) {
    const float f = r.width / (left + right);
    left *= f, right *= f;
  }
  if (bottom + top > r.height && bottom + top > 0) {
    const float f = r.height / (bottom + top);
    bottom *= f, top *= f;
  }
  const Rect uv = SpriteUv(s);
  const float tw = static_cast<float>(s.texture->width()), th = static_cast<float>(s.texture->height());
  // v runs from the top: the bottom edge has the largest v.
  return {{r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()},
          {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()},
          {uv.x, uv.x + b.x / tw, uv.x + uv.width - b.z / tw, uv.x + uv.width},
          {uv.y + uv.height, uv.y + uv.height - b.y / th, uv.y + b.w / th, uv.y}};
}

void Image::Draw(const DrawContext& context) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  const Rect r = rt->rect();
  const Color c = drawColor();
  // No sprite gives a flat coloured rectangle, though a filled image still honours its fill
  // amount.
  if (!sprite_) {
    if (type_ == ImageType::Filled)
      DrawFilled(context, r, c);
    else
      context.Quad(nullptr, r, {0, 0, 1, 1}, c, r);
    return;
  }
  // Must stay ahead of the switch, whose cases read the sprite's texture.
  if (sprite_->missing()) {
    const Rect shown = type_ == ImageType::Sliced ? r : AspectRect(r);
    Vec2 corners[4];
    context.toScreen.Corners(shown, corners);
    context.graphics.DrawPlaceholder(corners, sprite_->name, AlphaByte(context.alpha, c));
    return;
  }
  switch (type_) {
    case ImageType::Simple: {
      const Rect shown = AspectRect(r);
      context.Quad(sprite_->texture.get(), shown, SpriteUv(*sprite_), c, shown);
      break;
    }
    case ImageType::Sliced: DrawSliced(context, r, c); break;
    case ImageType::Filled: DrawFilled(context, AspectRect(r), c); break;
  }
}

void Image::DrawSliced(const DrawContext& context, const Rect& r, Color c) const {
  const engine::Sprite& s = *sprite_;
  // Without borders the nine cells would come down to the middle one, so a single quad does the
  // work. This path ignores fillCenter_.
  if (s.border == Vec4{}) {
    context.Quad(s.texture.get(), r, SpriteUv(s), c, r);
    return;
  }
  const NineSlice slice = SliceSprite(s, r, pixelsPerUnitMultiplier_);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Leaves a hollow frame when the centre is switched off.
      if (i == 1 && j == 1 && !fillCenter_) continue;
      const Rect cell = slice.Cell(i, j);
      // Cells shrink to nothing where a border is zero or where two borders meet.
      if (cell.width <= 0 || cell.height <= 0) continue;
      context.Quad(s.texture.get(), cell, slice.CellUv(i, j), c, r);
    }
}

// Also called without a sprite, so the texture may be null and the coordinates then span the unit
// square.
void Image::DrawFilled(const DrawContext& context, const Rect& r, Color c) const {
  const engine::Texture* tex = sprite_ && !sprite_->missing() ? sprite_->texture.get() : nullptr;
  const Rect uv = tex ? SpriteUv(*sprite_) : Rect{0, 0, 1, 1};
  const float a = fillAmount_;
  if (a <= 0) return;
  if (fillMethod_ == FillMethod::Horizontal) {
    // Rectangle and texture are cut by the same share, so the image is uncovered, not squeezed. At
    // 0.25 from the right, a width of 200 shows its last 50 units and the texture from 0.75 on.
    // Any origin but 1 starts at the left.
    const bool fromRight = fillOrigin_ == 1;
    const Rect part{fromRight ? r.xMax() - r.width * a : r.xMin(), r.y, r.width * a, r.height};
    const Rect partUv{fromRight ? uv.x + uv.width * (1 - a) : uv.x, uv.y, uv.width * a, uv.height};
    context.Quad(tex, part, partUv, c, r);
    return;
  }
  if (fillMethod_ == FillMethod::Vertical) {
    const bool fromTop = fillOrigin_ == 1;
    const Rect part{r.x, fromTop ? r.yMax() - r.height * a : r.yMin(), r.width, r.height * a};
    // Filling from the bottom keeps the lower part of the image, which has the larger v, so the
    // cut comes off the start of the range.
    const Rect partUv{uv.x, fromTop ? uv.y : uv.y + uv.height * (1 - a), uv.width, uv.height * a};
    context.Quad(tex, part, partUv, c, r);
    return;
  }
  // A full circle is the whole rectangle, so no fan is needed.
  if (a >= 1) {
    context.Quad(tex, r, uv, c, r);
    return;
  }
  // Radial: a fan from the centre to the rectangle's edge, through every
  // corner the sweep passes, so the edges stay straight.
  const Vec2 centre = r.center();
  const float hw = r.width / 2, hh = r.height / 2;
  // An empty side would make uvAt divide by zero.
  if (hw <= 0 || hh <= 0) return;
  // Origins 0 to 3 start at the bottom, right, top and left; others are clamped to the nearest.
  static constexpr float kStart[4] = {-90, 0, 90, 180};
  const float start = kStart[std::clamp(fillOrigin_, 0, 3)];
  // Angles grow counter-clockwise with y up, so a clockwise sweep is negative.
  const float sweep = (fillClockwise_ ? -360.0f : 360.0f) * a;
  // Where a ray from the centre leaves the rectangle: the nearer of the vertical and the
  // horizontal side. With half sizes 100 and 50 at 45 degrees the distances are about 141 and 71,
  // so it meets the top edge 50 right of the centre. A ray along an axis gets a huge distance for
  // the side it never meets.
  auto edge = [&](float degrees) {
    const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
    const float dx = std::cos(rad), dy = std::sin(rad);
    const float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
    const float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
    const float t = std::min(tx, ty);
    return Vec2{centre.x + dx * t, centre.y + dy * t};
  };
  std::vector<float> angles{start};
  // The directions of the four corners, from 0 to 360: 45, 135, 225 and 315 for a square.
  const float cornerAngles[4] = {std::atan2(hh, hw) * 180 / std::numbers::pi_v<float>,
                                 180 - std::atan2(hh, hw) * 180 / std::numbers::pi_v<float>,
                                 180 + std::atan2(hh, hw) * 180 / std::numbers::pi_v<float>,
                                 360 - std::atan2(hh, hw) * 180 / std::numbers::pi_v<float>};
  std::vector<float> inside;
  for (float corner : cornerAngles)
    for (int turn = -2; turn <= 2; ++turn) {
      const float at = corner + 360.0f * static_cast<float>(turn);
      // The corner's place as a share of the sweep, positive for either direction. In a square,
      // half a clockwise turn from 90 degrees meets the corner at 45 at 0.25 and the one at -45 at
      // 0.75. The ends are left out because they are added separately.
      const float rel = (at - start) / sweep;
      if (rel > 0 && rel < 1) inside.push_back(rel);
    }
  // Corners were gathered one by one, not in the order the sweep meets them. The fan joins
  // neighbouring points, so out of order its triangles would overlap.
  std::sort(inside.begin(), inside.end());
  for (float rel : inside) angles.push_back(start + sweep * rel);
  angles.push_back(start + sweep);
  auto uvAt = [&](Vec2 p) {
    return Vec2{uv.x + (p.x - r.xMin()) / r.width * uv.width, uv.y + (r.yMax() - p.y) / r.height * uv.height};
  };
  std::vector<engine::Vertex2D> vertices;
  // The centre must be vertex 0, as every triangle of the fan starts from it.
  vertices.push_back({context.toScreen * centre, context.Shade(c, centre, r), uvAt(centre)});
  for (float angle : angles) {
    const Vec2 p = edge(angle);
    vertices.push_back({context.toScreen * p, context.Shade(c, p, r), uvAt(p)});
  }
  std::vector<int> indices;
  // Joins the centre to each pair of neighbouring edge points. The half turn of a square above has
  // 5 vertices and so 3 triangles.
  for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
    indices.push_back(0);
    indices.push_back(i);
    indices.push_back(i + 1);
  }
  context.graphics.DrawTriangles(tex, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                                 static_cast<int>(indices.size()));
}

// The rectangle test comes first; the texture is read only with a threshold above zero and a
// sprite that is not missing.
bool Image::HitTest(Vec2 local) const {
  if (!Graphic::HitTest(local)) return false;
  if (alphaHitTestMinimumThreshold <= 0 || !sprite_ || sprite_->missing()) return true;
  const Rect r = rectTransform()->rect();
  const Rect shown = AspectRect(r);
  // Points in the bars left free by the kept proportions miss the image.
  if (!shown.Contains(local)) return false;
  // Measured down from the top, as the pixel rows are: a point a quarter of the way down lands 16
  // rows into a sprite 64 high.
  const float fx = (local.x - shown.x) / shown.width, fy = (shown.yMax() - local.y) / shown.height;
  const int px = static_cast<int>(sprite_->rect.x + fx * sprite_->rect.width);
  const int py = static_cast<int>(sprite_->rect.y + fy * sprite_->rect.height);
  // At a threshold of 0.5 an alpha of 128 is hit and 127 is not.
  return static_cast<float>(sprite_->texture->GetPixel(px, py).a) / 255.0f >= alphaHitTestMinimumThreshold;
}

// A sliced image asks only for its left and right borders, since its middle can stretch from
// nothing. Others ask for the whole sprite: 64 pixels at 200 pixels per unit give 32.
float Image::preferredWidth() const {
  if (!sprite_) return 0;
  const float k = 100.0f / sprite_->pixelsPerUnit;
  if (type_ == ImageType::Sliced) return (sprite_->border.x + sprite_->border.z) * k;
  return sprite_->rect.width * k;
}

// As for the width, with the bottom and top borders.
float Image::preferredHeight() const {
  if (!sprite_) return 0;
  const float k = 100.0f / sprite_->pixelsPerUnit;
  if (type_ == ImageType::Sliced) return (sprite_->border.y + sprite_->border.w) * k;
  return sprite_->rect.height * k;
}

const engine::FieldTable<RawImage>& RawImage::Fields() {
  static const engine::FieldTable<RawImage> table =
      engine::FieldTable<RawImage>()
          .Inherit(Graphic::Fields())
          .Property("texture", &RawImage::texture, &RawImage::SetTextureSprite)
          .Property("uvRect", &RawImage::uvRect, &RawImage::SetUvRect);
  return table;
}

// A texture set at run time wins over the sprite's. Null means there is neither, or that the
// sprite is missing.
const engine::Texture* RawImage::currentTexture() const {
  if (runtimeTexture_) return runtimeTexture_.get();
  return texture_ && !texture_->missing() ? texture_->texture.get() : nullptr;
}

void RawImage::Draw(const DrawContext& context) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  const Rect r = rt->rect();
  const Color c = drawColor();
  const engine::Texture* tex = currentTexture();
  // The placeholder appears only if no run-time texture stands in for the missing one. With
  // nothing set at all, the quad below is drawn with a null texture.
  if (!tex && texture_ && texture_->missing()) {
    Vec2 corners[4];
    context.toScreen.Corners(r, corners);
    context.graphics.DrawPlaceholder(corners, texture_->name, AlphaByte(context.alpha, c));
    return;
  }
  context.Quad(tex, r, {uvRect_.x, uvRect_.y, uvRect_.z, uvRect_.w}, c, r);
}

// The part of the texture that uvRect shows: 256 pixels at a width of 0.5 ask for 128, at 2 for
// 512.
float RawImage::preferredWidth() const {
  const engine::Texture* t = currentTexture();
  return t ? static_cast<float>(t->width()) * uvRect_.z : 0;
}

float RawImage::preferredHeight() const {
  const engine::Texture* t = currentTexture();
  return t ? static_cast<float>(t->height()) * uvRect_.w : 0;
}

namespace {
const engine::EnumInfo& GradientDirectionNames() {
  static const engine::EnumInfo info{"GradientDirection", {{"Vertical", 0}, {"Horizontal", 1}, {"Corners", 2}}};
  return info;
}
}  // namespace

const engine::FieldTable<Gradient>& Gradient::Fields() {
  static const engine::FieldTable<Gradient> table =
      engine::FieldTable<Gradient>()
          .Field("color1", &Gradient::color1)
          .Field("color2", &Gradient::color2)
          .Field("color3", &Gradient::color3)
          .Field("color4", &Gradient::color4)
          .Field("direction", &Gradient::direction, &GradientDirectionNames());
  return table;
}

// Corners mode blends along x first, then up y: color3 and color4 are the bottom left and right,
// color1 and color2 the top. In the other modes color1 is the bottom or left end and color2 the
// opposite one, so a point 25 up in a height of 100 is a quarter of the way to color2.
Color Gradient::At(Vec2 local, const Rect& bounds) const {
  if (direction == GradientDirection::Corners) {
    const float tx = std::clamp(bounds.width > 0 ? (local.x - bounds.x) / bounds.width : 0.0f, 0.0f, 1.0f);
    const float ty = std::clamp(bounds.height > 0 ? (local.y - bounds.y) / bounds.height : 0.0f, 0.0f, 1.0f);
    return LerpColor(LerpColor(color3, color4, tx), LerpColor(color1, color2, tx), ty);
  }
  float t = 0;
  if (direction == GradientDirection::Vertical)
    t = bounds.height > 0 ? (local.y - bounds.y) / bounds.height : 0;
  else
    t = bounds.width > 0 ? (local.x - bounds.x) / bounds.width : 0;
  // Points outside the bounds take the nearer end colour, and bounds without size give color1.
  return LerpColor(color1, color2, std::clamp(t, 0.0f, 1.0f));
}

}  // namespace ui
