#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Sprites.h"
#include "platform/ui/Graphic.h"

enum class FillDirection : int32_t { Right = 0, Left = 1, Up = 2, Down = 3 };
const engine::EnumInfo& FillDirectionNames();

// A nine-sliced sprite cut at its fill amount along one direction, so a
// bar's rounded caps keep their shape at any fill. The mesh is built again
// only after something it depends on changed.
class SlicedFilledImage final : public ui::Graphic, public ui::ILayoutElement {
  ENGINE_REFLECT(SlicedFilledImage)
  engine::SpritePtr sprite() const { return m_Sprite; }
  void SetSprite(engine::SpritePtr s);
  engine::SpritePtr overrideSprite() const { return m_OverrideSprite; }
  void SetOverrideSprite(engine::SpritePtr s);
  FillDirection fillDirection() const { return m_FillDirection; }
  void SetFillDirection(FillDirection d);
  // Stored clamped to 0..1; an equal value changes nothing.
  float fillAmount() const { return m_FillAmount; }
  void SetFillAmount(float value);
  bool fillCenter() const { return m_FillCenter; }
  void SetFillCenter(bool on);
  float pixelsPerUnitMultiplier() const { return m_PixelsPerUnitMultiplier; }
  void SetPixelsPerUnitMultiplier(float m);
  float alphaHitTestMinimumThreshold = 0;

  void Draw(const ui::DrawContext& context) const override;
  float preferredWidth() const override;
  float preferredHeight() const override;
  float minWidth() const override { return 0; }
  float minHeight() const override { return 0; }

  // Times the mesh was built, for callers that check it is kept.
  uint64_t meshBuilds() const { return meshBuilds_; }
  // Builds the mesh now if it is out of date (drawing does it too).
  void UpdateGeometry() const;

 private:
  struct MeshQuad {
    ui::Rect rect;
    ui::Rect uv;
  };
  const engine::Sprite* activeSprite() const;
  void SetVerticesDirty() { dirty_ = true; }
  void BuildMesh(const ui::Rect& r) const;

  engine::SpritePtr m_Sprite;
  engine::SpritePtr m_OverrideSprite;
  FillDirection m_FillDirection = FillDirection::Right;
  float m_FillAmount = 1;
  bool m_FillCenter = true;
  float m_PixelsPerUnitMultiplier = 1;

  mutable bool dirty_ = true;
  mutable ui::Rect builtFor_;
  mutable std::vector<MeshQuad> mesh_;
  mutable uint64_t meshBuilds_ = 0;
};
