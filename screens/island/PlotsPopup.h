#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "ui/frames/UIPopup.h"

class FarmUIView;
namespace engine {
class Animation;
class GameObject;
}  // namespace engine
namespace ui {
class RectTransform;
class ScrollRect;
}  // namespace ui

// The farm map of the island's levels: eight steps around the current one,
// and the control that completes the current step with its animations.
class PlotsPopup final : public UIPopup<UIPopupProperties> {
  ENGINE_REFLECT(PlotsPopup)
  engine::Ref<ui::RectTransform> rectTransform;
  engine::Ref<engine::Animation> scrollAnimation;
  engine::Ref<engine::GameObject> moveInfoContainer;
  engine::Ref<ui::ScrollRect> scrollRect;
  engine::Ref<engine::GameObject> farmsContainer;

  static constexpr int32_t kSteps = 8;
  static constexpr const char* kFarmTemplate = "Prefabs/UI/ViewModels/FarmViewModel";

  // The normalised scroll position that shows the step `index`.
  static float GetScrollRectPosition(int32_t index);
  // The level of the first of the eight steps shown around `current`.
  static int32_t FirstLevel(int32_t current);

  void CompleteFarm();
  // The scroll hint goes at the first touch on the map.
  void HideMoveInfo();
  const std::vector<engine::Ref<FarmUIView>>& FarmViews() const { return farmViews_; }

 protected:
  void OnInitialized() override;
  void OnBeforeAppear() override;

 private:
  engine::Routine Complete();

  std::vector<engine::Ref<FarmUIView>> farmViews_;
};
