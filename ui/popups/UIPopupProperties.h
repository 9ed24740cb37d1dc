#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/frames/IUIProperties.h"
#include "ui/panels/UIPanelProperties.h"

// Chooses the container a popup is placed in.
enum class UIPopupPriority : int32_t { Default = 0, Top = 1 };
const engine::EnumInfo& UIPopupPriorityNames();

// How a popup changes the visible panels: not at all, by adding to them or
// by replacing them.
enum class PopupPanelType : int32_t { None = 0, Overlay = 1, Override = 2 };
const engine::EnumInfo& PopupPanelTypeNames();

struct PopupPanelData {
  PopupPanelType type = PopupPanelType::None;
  std::vector<OverriddenPanelData> panels;
};

// What every popup is shown with.
class UIPopupProperties : public IUIProperties {
  UI_PROPERTIES(UIPopupProperties)
  UIPopupPriority priority = UIPopupPriority::Default;
  // Shared between a clone and its source.
  std::shared_ptr<PopupPanelData> panelData;
  bool background = true;
  bool closeOnBackgroundClicked = true;
};
