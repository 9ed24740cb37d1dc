#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/GameObject.h"
#include "ui/binding/AViewModel.h"

class ToggleablePanelElement;

// The HUD's side column of feature buttons. Open, every visible button
// shows; collapsed, only the first visible button of the inner part stays,
// and a badge on the arrow tells when a hidden one has a notification.
class ToggleablePanel final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(ToggleablePanel)
  engine::Ref<engine::GameObject> outerLayout;
  // Elements whose direct parent this is take part in collapsing.
  engine::Ref<engine::GameObject> innerLayout;
  engine::Ref<engine::GameObject> toggleArrowContainer;
  engine::Ref<engine::GameObject> toggleArrow;
  engine::Ref<engine::GameObject> toggleNotificationIcon;
  int32_t minElementAmountToCollapse = 2;

  // The collapse button.
  void Toggle();
  void RefreshElements();
  void ElementOnPropertyChanged(AViewModel* sender, const PropertyChangedEventArgs& args);

  bool isOpen() const { return isOpen_; }
  const std::vector<engine::Ref<ToggleablePanelElement>>& elements() const { return elements_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  bool IsInner(const ToggleablePanelElement& element) const;
  void RebuildLayouts();
  PropertyChangedHandler Handler() { return {this, &ToggleablePanel::ElementOnPropertyChanged}; }

  std::vector<engine::Ref<ToggleablePanelElement>> elements_;
  bool isOpen_ = true;
  // The frame whose late update rebuilds the layouts once more; 0 for none.
  int64_t settleFrame_ = 0;
};
