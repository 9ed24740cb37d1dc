#pragma once

#include "game/map/islands/SelectedIslandPopupProperties.h"
#include "platform/engine/Object.h"
#include "ui/frames/UIPopup.h"

class IslandViewModel;
namespace engine {
class GameObject;
}
namespace ui {
struct Finger;
}

// Compiled once, in SelectedIslandPopup.cpp.
extern template class UIFrame<SelectedIslandPopupProperties>;
extern template class UIPopup<SelectedIslandPopupProperties>;

// The small popup over a tapped map island. A press anywhere but on it (or
// on the tutorial's canvas) closes it, and the island is no longer selected.
class SelectedIslandPopup final : public UIPopup<SelectedIslandPopupProperties> {
  ENGINE_REFLECT(SelectedIslandPopup)
  static constexpr const char* kTutorialCanvasTag = "TutorialCanvas";
  engine::Ref<engine::GameObject> tutorialPanel;
  // What the popup shows of the island, and its buttons.
  engine::Ref<IslandViewModel> islandViewModel;

  void OnFingerDown(const ui::Finger& finger);

 protected:
  void OnBeforeAppear() override;
  void OnBeforeDisappear() override;
  void OnAfterDisappear() override;
  void OnDestroy() override;

 private:
  void Unsubscribe();
  bool subscribed_ = false;
};
