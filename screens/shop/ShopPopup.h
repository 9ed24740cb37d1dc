#pragma once

#include <string>

#include "game/shop/shop/ShopPopupProperties.h"
#include "platform/engine/Math.h"
#include "ui/frames/UIPopup.h"

namespace ui {
class ScrollRect;
}

// Frames the shop's category rows and keeps the visit's statistics that the
// shop funnel reports: how often and how long the shop was open, and from
// where.
class ShopPopup final : public UIPopup<ShopPopupProperties> {
  ENGINE_REFLECT(ShopPopup)
  // Its content holds one ShopCategoryViewModel row per category.
  engine::Ref<ui::ScrollRect> scrollView;

  // Opens the shop with default properties.
  static void Open();
  // Slides the row of the category to the top of the viewport, as far as the
  // content lets it; nothing moves with one row or none of that id.
  void FocusOnCategory(const std::string& category, float duration);

 protected:
  void OnBeforeAppear() override;
  void OnAfterAppear() override;
  void Update() override;

 private:
  bool sliding_ = false;
  float elapsed_ = 0;
  float duration_ = 0;
  engine::Vec2 from_;
  engine::Vec2 to_;
};
