/*
 * Builds and draws a list of textured quads for a sprite of which only a fraction shows. Setters
 * store a value and mark the mesh dirty; Draw goes through UpdateGeometry, which calls BuildMesh
 * only when the mesh is dirty or the rectangle differs from the one last built for. The mesh and
 * its bookkeeping are mutable because this cache is filled from const methods.
 */
#include "ui/widgets/SlicedFilledImage.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

using ui::Rect;

namespace {

// The part of a cell inside `keep`, with its uv cut to match (v runs from
// the top, y from the bottom).
bool Clip(Rect& cell, Rect& uv, const Rect& keep) {
  const Rect part = Rect::Intersect(cell, keep);
  if (part.empty()) return false;
  // Computed before `cell` is overwritten, since it needs the old size. For a cell with y 0..10
  // kept up to 4, the uv start moves down by 6/10 of its height and 4/10 of the height remains.
  const Rect cut{uv.x + uv.width * (part.x - cell.x) / cell.width,
                 uv.y + uv.height * (cell.yMax() - part.yMax()) / cell.height, uv.width * part.width / cell.width,
                 uv.height * part.height / cell.height};
  cell = part;
  uv = cut;
  return true;
}

}  // namespace

const engine::EnumInfo& FillDirectionNames() {
  static const engine::EnumInfo info{"FillDirection", {{"Right", 0}, {"Left", 1}, {"Up", 2}, {"Down", 3}}};
  return info;
}

const engine::FieldTable<SlicedFilledImage>& SlicedFilledImage::Fields() {
  using T = SlicedFilledImage;
  // Properties write through their setters, so a change made by way of the table also marks the
  // mesh dirty. The hit-test threshold is a plain field because the mesh does not use it.
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(ui::Graphic::Fields())
          .Property("sprite", &T::sprite, &T::SetSprite)
          .Property("overrideSprite", &T::overrideSprite, &T::SetOverrideSprite)
          .Property("fillDirection", &T::fillDirection, &T::SetFillDirection, &FillDirectionNames())
          .Property("fillAmount", &T::fillAmount, &T::SetFillAmount)
          .Property("fillCenter", &T::fillCenter, &T::SetFillCenter)
          .Property("pixelsPerUnitMultiplier", &T::pixelsPerUnitMultiplier, &T::SetPixelsPerUnitMultiplier)
          .Field("alphaHitTestMinimumThreshold", &T::alphaHitTestMinimumThreshold);
  return table;
}

void SlicedFilledImage::SetSprite(engine::SpritePtr s) {
  if (s == m_Sprite) return;
  m_Sprite = std::move(s);
  SetVerticesDirty();
}

void SlicedFilledImage::SetOverrideSprite(engine::SpritePtr s) {
  if (s == m_OverrideSprite) return;
  m_OverrideSprite = std::move(s);
  SetVerticesDirty();
}

void SlicedFilledImage::SetFillDirection(FillDirection d) {
  if (d == m_FillDirection) return;
  m_FillDirection = d;
  SetVerticesDirty();
}

void SlicedFilledImage::SetFillAmount(float value) {
  // NaN is caught first because std::clamp would pass it through, and it would then compare
  // unequal on every call and keep the mesh dirty.
  const float clamped = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
  if (clamped == m_FillAmount) return;
  m_FillAmount = clamped;
  SetVerticesDirty();
}

void SlicedFilledImage::SetFillCenter(bool on) {
  if (on == m_FillCenter) return;
  m_FillCenter = on;
  SetVerticesDirty();
}

void SlicedFilledImage::SetPixelsPerUnitMultiplier(float m) {
  if (m == m_PixelsPerUnitMultiplier) return;
  m_PixelsPerUnitMultiplier = m;
  SetVerticesDirty();
}

const engine::Sprite* SlicedFilledImage::activeSprite() const {
  // The override wins whenever it is set; if it is missing, the result is null and not m_Sprite.
  const engine::SpritePtr& s = m_OverrideSprite ? m_OverrideSprite : m_Sprite;
  return s && !s->missing() ? s.get() : nullptr;
}

void SlicedFilledImage::UpdateGeometry() const {
  const ui::RectTransform* rt = rectTransform();
  if (!rt) return;
  const Rect r = rt->rect();
  // The comparison catches a resized or moved rectangle, which no setter here reports.
  if (dirty_ || !(r == builtFor_)) BuildMesh(r);
}

void SlicedFilledImage::BuildMesh(const Rect& r) const {
  // Recorded before the early returns, so an empty mesh counts as built too and is not tried again
  // on each draw.
  dirty_ = false;
  builtFor_ = r;
  ++meshBuilds_;
  mesh_.clear();
  const float a = m_FillAmount;
  if (a <= 0 || r.empty()) return;
  Rect keep = r;
  switch (m_FillDirection) {
    case FillDirection::Right: keep.width = r.width * a; break;
    // Left and Down keep the far end, so the origin moves as well: x 0, width 200 and fill 0.25
    // keep 150..200.
    case FillDirection::Left:
      keep.x = r.xMax() - r.width * a;
      keep.width = r.width * a;
      break;
    case FillDirection::Up: keep.height = r.height * a; break;
    case FillDirection::Down:
      keep.y = r.yMax() - r.height * a;
      keep.height = r.height * a;
      break;
  }

  const engine::Sprite* s = activeSprite();
  // Without borders there is nothing to slice: the whole picture is cut.
  if (!s || s->border == ui::Vec4{}) {
    // With no sprite, a plain quad with the full 0..1 uv is cut instead. The fillCenter flag plays
    // no part on this path.
    Rect cell = r, uv = s ? ui::SpriteUv(*s) : Rect{0, 0, 1, 1};
    if (Clip(cell, uv, keep)) mesh_.push_back({cell, uv});
    return;
  }
  // Sliced over the full rectangle and cut afterwards; slicing the filled part alone would squeeze
  // the borders as the fill shrinks.
  const ui::NineSlice slice = ui::SliceSprite(*s, r, m_PixelsPerUnitMultiplier);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !m_FillCenter) continue;
      Rect cell = slice.Cell(i, j);
      if (cell.empty()) continue;
      Rect cellUv = slice.CellUv(i, j);
      if (Clip(cell, cellUv, keep)) mesh_.push_back({cell, cellUv});
    }
}

void SlicedFilledImage::Draw(const ui::DrawContext& context) const {
  const ui::RectTransform* rt = rectTransform();
  if (!rt) return;
  UpdateGeometry();
  const engine::Sprite* s = activeSprite();
  const engine::Texture* texture = s ? s->texture.get() : nullptr;
  const ui::Color c = drawColor();
  // The last argument is the full rectangle, not the filled part.
  for (const MeshQuad& q : mesh_) context.Quad(texture, q.rect, q.uv, c, builtFor_);
}

float SlicedFilledImage::preferredWidth() const {
  const engine::Sprite* s = activeSprite();
  // At 200 pixels per unit, a sprite 50 wide prefers 25. The fill amount and the multiplier do not
  // change this.
  return s ? s->rect.width * 100.0f / s->pixelsPerUnit : 0;
}

float SlicedFilledImage::preferredHeight() const {
  const engine::Sprite* s = activeSprite();
  return s ? s->rect.height * 100.0f / s->pixelsPerUnit : 0;
}
