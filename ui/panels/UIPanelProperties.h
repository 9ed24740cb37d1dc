#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ui/frames/IUIProperties.h"

// Chooses the container a panel is placed in.
enum class UIPanelPriority : int32_t { Default = 0, Top = 1 };
const engine::EnumInfo& UIPanelPriorityNames();

// What every panel is shown with.
class UIPanelProperties : public IUIProperties {
  UI_PROPERTIES(UIPanelProperties)
  UIPanelPriority priority = UIPanelPriority::Default;
};

// One entry of a stored panel layout: a panel id and its properties.
struct OverriddenPanelData {
  std::string id;
  std::shared_ptr<UIPanelProperties> properties;
};
